#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {
namespace {

int bindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackServer::LoopbackServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
    listener_ = bindLoopback(port_);
    if (listener_ >= 0 && listen(listener_, 8) != 0) {
        close(listener_);
        listener_ = -1;
    }
    if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::closedPort() {
    int port = 0;
    int fd = bindLoopback(port);
    if (fd >= 0) close(fd);
    return port;
}

void LoopbackServer::serve() {
    // Short polls so the destructor never waits long.
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        answer(connection);
        close(connection);
        ++served_;
    }
}

void LoopbackServer::answer(int connection) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{connection, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return;
        ssize_t n = recv(connection, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    auto start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    const Reply* reply = find(path);
    Reply missing{path, 404, "no such page", ""};
    if (!reply) reply = &missing;
    std::string head = "HTTP/1.1 " + std::to_string(reply->status) + " " + reason(reply->status) + "\r\n";
    if (!reply->location.empty()) head += "Location: " + reply->location + "\r\n";
    head += "Content-Length: " + std::to_string(reply->body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string out = head + reply->body;
    send(connection, out.data(), out.size(), MSG_NOSIGNAL);
}

const LoopbackServer::Reply* LoopbackServer::find(const std::string& path) const {
    for (const Reply& r : replies_)
        if (r.path == path) return &r;
    return nullptr;
}

}  // namespace engine
