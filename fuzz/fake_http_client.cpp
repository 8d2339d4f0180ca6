// Links in place of the engine's HTTP client: every GET is recorded for the fuzz
// program to answer, so fuzzing stays off the network and decides each answer.
// Should the real client be linked as well, the duplicate symbols stop the link.

#include "engine/net/http_client.h"
#include "fuzz/recorded_requests.h"

namespace engine {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

void HttpClient::get(const HttpRequest& request) { RecordedRequests::list().push_back(request); }

}  // namespace engine
