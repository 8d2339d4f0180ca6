// The browser build's HttpClient: the page's fetch, answered on the game thread
// (the only one there is) when the transfer ends.
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/net/http_client.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr int kTimeoutMilliseconds = 30000;

// Requests whose transfer is still running, by id. The script side gets only the number, and
// http_client_finished uses it to find the completion again.
std::map<int, HttpRequest>& pending() {
    static std::map<int, HttpRequest> requests;
    return requests;
}

// Credentials stay home; an https-only request refuses plain http and redirects
// (fetch's 'error'), like the native client; the transfer gives up after the timeout.
// A body over mostBytes (0: no limit) ends the transfer as it arrives: announced, or
// counted chunk by chunk, it is cancelled and nothing of it kept.
EM_JS(void, startFetch, (int id, const char* url, int httpsOnly, int timeoutMs, double mostBytes), {
    var address = UTF8ToString(url);
    var abort = new AbortController();
    var timer = setTimeout(
        function() { abort.abort(); }, timeoutMs);
    function finish(status, bytes, error, overLimit) {
        // Every outcome passes through finish, so the timer is stopped here for all of them.
        clearTimeout(timer);
        var body = 0;
        if (bytes) {
            // At least one byte is asked for, so an empty body does not depend on what malloc(0)
            // returns.
            body = _malloc(Math.max(1, bytes.length));
            // HEAPU8 is looked up after _malloc, which may have grown the memory and replaced the
            // view.
            HEAPU8.set(bytes, body);
        }
        var text = 0;
        if (error) {
            // One more byte for the terminating zero, which stringToUTF8 counts in its size.
            var size = lengthBytesUTF8(error) + 1;
            text = _malloc(size);
            stringToUTF8(error, text, size);
        }
        Module._http_client_finished(id, status, body, bytes ? bytes.length : 0, text, overLimit ? 1 : 0);
    }
    function statusError(response) { return response.ok ? "" : "HTTP status " + response.status; }
    function tooLong(response) {
        // No error text is passed on; the C++ side writes it from the request's limit when it sees
        // the flag.
        abort.abort();
        finish(response.status, null, "", true);
    }
    function readAll(response) {
        // A missing header becomes 0 and an unreadable one NaN. Neither compares as over the
        // limit, so the count in next decides.
        var announced = Number(response.headers.get("Content-Length"));
        if (mostBytes > 0 && announced > mostBytes) return tooLong(response);
        if (!response.body) return finish(response.status, new Uint8Array(0), statusError(response), false);
        var reader = response.body.getReader();
        var chunks = [];
        var length = 0;
        function next(part) {
            if (part.done) {
                // The chunks are joined only now that the total is known, each copied behind the
                // one before.
                var bytes = new Uint8Array(length);
                var at = 0;
                chunks.forEach(function(chunk) {
                    bytes.set(chunk, at);
                    at += chunk.length;
                });
                finish(response.status, bytes, statusError(response), false);
                return;
            }
            length += part.value.length;
            // Checked before the chunk is kept: with a limit of 10, chunks of 6 and 5 bytes stop
            // at 11 with only the first one held.
            if (mostBytes > 0 && length > mostBytes) {
                // The promise of cancel may be rejected; the empty handler keeps that from
                // surfacing as an unhandled error.
                reader.cancel().catch(function(){});
                return tooLong(response);
            }
            chunks.push(part.value);
            return reader.read().then(next);
        }
        return reader.read().then(next);
    }
    if (httpsOnly && address.indexOf("https://") != 0) {
        // Deferred so the refusal arrives after get has returned, as a real answer would.
        setTimeout(
            function() { finish(0, null, "only https may be fetched", false); }, 0);
        return;
    }
    fetch(address, {credentials : "omit", redirect : httpsOnly ? "error" : "follow", signal : abort.signal})
        .then(readAll)
        .catch(function(e) { finish(0, null, String(e && e.message ? e.message : e), false); });
});

}  // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

// There is no thread to start or join here: the browser runs the transfers, and the queue and
// worker members stay idle.
HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::get(const HttpRequest& request) {
    static int nextId = 0;
    // A plain counter is enough because only one thread calls this.
    const int id = ++nextId;
    Director::instance().beginJob();
    // Stored before the fetch starts, since the answer is matched by id alone.
    pending()[id] = request;
    // startFetch copies the address into a script string before it returns, so the pointer need
    // not live longer. The limit travels as a double, the script's own number type.
    startFetch(id, request.url.c_str(), request.httpsOnly ? 1 : 0, kTimeoutMilliseconds,
               static_cast<double>(request.mostBodyBytes));
}

}  // namespace engine

// Called by the page when a transfer ends; takes the body and the error text (malloc'd).
extern "C" EMSCRIPTEN_KEEPALIVE void http_client_finished(int id, int status, uint8_t* body, int size,
                                                          char* error, int overLimit) {
    auto& requests = engine::pending();
    auto it = requests.find(id);
    engine::HttpResponse response;
    // The bytes are copied out and both buffers freed before the id is looked at, so the early
    // return below leaks nothing.
    if (body) response.body.assign(body, body + size);
    std::free(body);
    if (error) response.errorText = error;
    std::free(error);
    // The first answer removes its entry, so a second one for the same id is ignored.
    if (it == requests.end()) return;
    engine::HttpRequest request = std::move(it->second);
    requests.erase(it);
    response.tag = request.tag;
    response.statusCode = status;
    // An oversized body may come with status 200, so the flag has to veto success.
    response.succeeded = status >= 200 && status < 300 && !overLimit;
    if (overLimit)
        response.errorText = "the body is over " + std::to_string(request.mostBodyBytes) + " bytes";
    if (!response.succeeded)
        engine::log("HttpClient: request %s failed (%s)", request.tag.c_str(), response.errorText.c_str());
    if (request.completion)
        engine::Director::instance().finishJob(
            [done = std::move(request.completion), response = std::move(response)] { done(response); });
    else
        engine::Director::instance().finishJob(nullptr);
}
