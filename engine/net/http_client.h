#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/net/http_request.h"

namespace engine {

// HTTP GETs on one worker thread, in the order asked; each completion is
// handed to the game thread through the Director's queue. HTTPS peers are
// verified, redirects followed (never for an https-only request), only http
// and https allowed, 30 s at most.
class HttpClient {
public:
    static HttpClient& instance();

    void get(const HttpRequest& request);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    // Drops what is queued, aborts a running transfer and joins the worker.
    ~HttpClient();
    void run();
    // curl is the worker's easy handle.
    HttpResponse fetch(void* curl, const HttpRequest& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
