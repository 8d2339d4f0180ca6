/*
 * Performs HTTP GETs with libcurl on a single worker thread. get announces a job to the Director
 * and queues the request; run takes requests one by one, fetch turns each into a response, and
 * finishJob carries the completion back. The mutex guards the queue, while the stop flag is atomic
 * because the progress callback and run also read it without the lock. The destructor sets that
 * flag, wakes the worker and joins it before curl is shut down.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <system_error>

#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr long kTimeoutSeconds = 30;
constexpr long kMaxRedirects = 10;

// What collect needs during one transfer. It refers to the response's own body, so the response
// must outlive the transfer.
struct Body {
    std::vector<uint8_t>& bytes;
    std::size_t most;  // 0: no limit
    bool overLimit = false;
};

// Taking less than was given ends the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
    auto* body = static_cast<Body*>(into);
    const std::size_t n = size * count;
    // Held bytes never exceed the limit, so the subtraction cannot wrap. With a limit of 10 and 8
    // bytes held, a chunk of 3 is refused because only 2 fit.
    if (body->most && n > body->most - body->bytes.size()) {
        // curl reports a refused chunk as a plain write error; this flag lets fetch tell the
        // cause.
        body->overLimit = true;
        return 0;
    }
    body->bytes.insert(body->bytes.end(), data, data + n);
    return n;
}

// Non-zero aborts the transfer: the client is going away.
int progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // libcurl calls this about once a second even when no data moves, so a stalled transfer is
    // stopped too.
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Made first, the Director outlives the worker that posts to it.
    Director::instance();
    // Done before the worker exists, so the global setup does not happen on a second thread.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        // worker_ stays unjoinable after this, which is how get knows to answer with a failure.
        log("HttpClient: no thread for transfers (%s); every request fails", e.what());
    }
}

HttpClient::~HttpClient() {
    {
        // The flag is atomic, yet it is set under the lock: otherwise the worker could test it,
        // miss the notification and then sleep for good, leaving join waiting.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    curl_global_cleanup();
}

void HttpClient::get(const HttpRequest& request) {
    // Comes before the request is queued, so the worker cannot finish a job that has not begun.
    Director::instance().beginJob();
    if (!worker_.joinable()) {
        HttpResponse response;
        response.tag = request.tag;
        response.errorText = "no thread for transfers";
        Director::instance().finishJob([done = request.completion, response] {
            if (done) done(response);
        });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(request);
    }
    wake_.notify_one();
}

void HttpClient::run() {
    // One handle serves all requests, which lets curl reuse open connections. If it is null, fetch
    // answers each request with a failure.
    CURL* curl = curl_easy_init();
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over a filled queue: waiting requests are left there and their
            // completions do not run.
            if (stopping_) break;
            // Moved out under the lock, so the transfer itself runs unlocked and get does not wait
            // for the network.
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = fetch(curl, request);
        if (stopping_) break;
        // A request without a completion still finishes its job, to match the beginJob in get.
        if (request.completion)
            Director::instance().finishJob(
                [done = std::move(request.completion), response = std::move(response)] { done(response); });
        else
            Director::instance().finishJob(nullptr);
    }
    curl_easy_cleanup(curl);
}

HttpResponse HttpClient::fetch(void* handle, const HttpRequest& request) {
    HttpResponse response;
    response.tag = request.tag;
    CURL* curl = handle;
    if (!curl) {
        response.errorText = "no transfer handle";
        return response;
    }
    char error[CURL_ERROR_SIZE] = "";
    // Drops the previous request's options, such as its caFile or size limit, but keeps live
    // connections.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.httpsOnly ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect could lead off the one host an https-only request may reach.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.httpsOnly ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps curl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    Body body{response.body, request.mostBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // A body announced as too long is refused before any of it comes.
    if (request.mostBodyBytes)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.mostBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    // curl counts a 404 as a completed transfer, so the status is tested as well. The body of such
    // an answer is kept. An https-only request that meets a redirect fails here with its 3xx
    // status.
    response.succeeded = code == CURLE_OK && status >= 200 && status < 300;
    // Tested before the general error, or a refused chunk would be reported as a write error.
    if (body.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorText = "the body is over " + std::to_string(request.mostBodyBytes) + " bytes";
        // Swapping with an empty vector releases the memory, which clear() would hold on to.
        std::vector<uint8_t>().swap(response.body);
    } else if (code != CURLE_OK)
        response.errorText = error[0] ? error : curl_easy_strerror(code);
    else if (!response.succeeded)
        response.errorText = "HTTP status " + std::to_string(status);
    if (!response.succeeded)
        log("HttpClient: request %s failed (%s)", request.tag.c_str(), response.errorText.c_str());
    return response;
}

}  // namespace engine
