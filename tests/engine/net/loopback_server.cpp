/*
 * Serves canned replies from a background thread, over plain sockets or OpenSSL. The constructor
 * prepares the TLS context and the listener before it starts the thread; serve() then takes
 * connections one by one and answer() does the handshake, reads the request head and sends the
 * matching reply. The replies, the listener and the context stay unchanged while the thread runs,
 * so it reads them without a lock, and only the stop flag and the counters are atomic. If the
 * setup fails, no thread starts and listening() is false.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "test_certificate.h"

namespace engine {
namespace {

// The port in addr stays 0, so the system picks a free one and getsockname reads it back. The
// caller owns the returned descriptor; on failure the result is -1 and port is untouched.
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

LoopbackServer::LoopbackServer(std::vector<Reply> replies, const TestCertificate* tls)
    : replies_(std::move(replies)) {
    // Ignoring SIGPIPE applies to the whole process and outlasts this object. The plain path does
    // without it because its send passes MSG_NOSIGNAL.
    if (tls) {
        // A client that hangs up mid-answer must not end the test program.
        signal(SIGPIPE, SIG_IGN);
        tls_ = SSL_CTX_new(TLS_server_method());
        if (!tls_ || !tls->ok() || SSL_CTX_use_certificate(tls_, tls->certificate()) != 1 ||
            SSL_CTX_use_PrivateKey(tls_, tls->key()) != 1)
            return;
    }
    listener_ = bindLoopback(port_);
    if (listener_ >= 0 && listen(listener_, 8) != 0) {
        close(listener_);
        listener_ = -1;
    }
    // Started last, because serve() uses the listener at once.
    if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
}

// The thread must be joined before the listener is closed and the context freed, since serve()
// uses both. Members left unset by a failed setup are handled too: SSL_CTX_free accepts null.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    SSL_CTX_free(tls_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

int LoopbackServer::closedPort() {
    int port = 0;
    int fd = bindLoopback(port);
    // The socket was bound but never listened, so a connect to this port is refused. The result is
    // 0 if the bind failed.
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
        // Counted after the answer and the close, so whoever sees the new number knows the
        // exchange is over. Failed handshakes count as well.
        ++served_;
    }
}

// Collects reads until the blank line that ends the head, so a request split over several packets
// is put together. A timeout, a hang-up or an error gives "".
std::string LoopbackServer::readRequest(int connection, void* ssl) const {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{connection, POLLIN, 0};
        // Bytes OpenSSL has already decrypted no longer show on the socket, so polling for them
        // would wait the full two seconds in vain.
        if (!(ssl && SSL_pending(static_cast<SSL*>(ssl)) > 0) && poll(&p, 1, 2000) <= 0) return {};
        int n = ssl ? SSL_read(static_cast<SSL*>(ssl), buf, sizeof buf)
                    : static_cast<int>(recv(connection, buf, sizeof buf, 0));
        if (n <= 0) return {};
        request.append(buf, static_cast<std::size_t>(n));
    }
    return request;
}

void LoopbackServer::answer(int connection) {
    SSL* ssl = nullptr;
    if (tls_) {
        // A client that stalls the handshake cannot hold the server.
        timeval limit{2, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ssl = SSL_new(tls_);
        SSL_set_fd(ssl, connection);
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            return;
        }
    }
    std::string request = readRequest(connection, ssl);
    if (request.empty()) {
        SSL_free(ssl);
        return;
    }
    // "GET /path HTTP/1.1"
    auto start = request.find(' ') + 1;
    // For "GET /path HTTP/1.1" the first space is at 3, so start is 4; the next space is at 9,
    // which gives five characters, "/path".
    std::string path = request.substr(start, request.find(' ', start) - start);
    const Reply* reply = find(path);
    Reply missing{path, 404, "no such page", ""};
    if (!reply) reply = &missing;
    std::string head = "HTTP/1.1 " + std::to_string(reply->status) + " " + reason(reply->status) + "\r\n";
    if (!reply->location.empty()) head += "Location: " + reply->location + "\r\n";
    // Without this header the client knows the end of the body only from the connection closing.
    if (reply->sized) head += "Content-Length: " + std::to_string(reply->body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    std::string out = head + reply->body;
    if (ssl) {
        SSL_write(ssl, out.data(), static_cast<int>(out.size()));
        SSL_shutdown(ssl);
        SSL_free(ssl);
    } else {
        send(connection, out.data(), out.size(), MSG_NOSIGNAL);
    }
    ++answered_;
}

// The first reply with the path wins. The pointer leads into replies_ and stays valid because the
// list does not change.
const LoopbackServer::Reply* LoopbackServer::find(const std::string& path) const {
    for (const Reply& r : replies_)
        if (r.path == path) return &r;
    return nullptr;
}

}  // namespace engine
