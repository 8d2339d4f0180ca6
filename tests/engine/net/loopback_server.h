#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace engine {

class TestCertificate;

// A tiny blocking HTTP server on 127.0.0.1 at an ephemeral port. It answers
// GETs by path, one connection at a time, and stops with the object. Given a
// certificate it speaks HTTPS only.
class LoopbackServer {
public:
    struct Reply {
        std::string path;
        int status = 200;
        std::string body;
        std::string location;  // for redirects
        bool sized = true;     // false: no Content-Length, the body ends with the connection
    };

    explicit LoopbackServer(std::vector<Reply> replies, const TestCertificate* tls = nullptr);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    std::string url(const std::string& path) const;
    // Connections taken, whether or not a request came over them.
    int served() const { return served_; }
    // Requests answered.
    int answered() const { return answered_; }

    // A port on which nothing listens.
    static int closedPort();

private:
    void serve();
    void answer(int connection);
    // The request head, or "" when none came (a refused handshake).
    std::string readRequest(int connection, void* ssl) const;
    const Reply* find(const std::string& path) const;

    std::vector<Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
    std::atomic<int> answered_{0};
    SSL_CTX* tls_ = nullptr;
    std::thread thread_;
};

}  // namespace engine
