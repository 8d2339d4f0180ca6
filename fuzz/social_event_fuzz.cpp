// Events of the social plug-in as it hands them over: each line is one event,
// "E:TEXT" for event E with TEXT, or "E" alone for an event without text. E is
// one byte, '0'-'9' for events 0-9 (0-8 are the plug-in's), anything else an
// event number the plug-in never sends. The picture downloads the friends
// lists ask for are then answered, one of them with a failure.

#include <cstdint>
#include <iterator>
#include <string>

#include "engine/net/http_response.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/recorded_requests.h"
#include "fuzz/social_sandbox.h"
#include "platform/facebook_entry.h"

namespace {

// Small enough for every friend of a 4 KB input to get a picture quickly.
constexpr uint8_t kPicture[] = {0xff, 0xd8, 0xff, 0xd9};

const SocialSandbox& sandbox() {
    static const SocialSandbox box;
    return box;
}

void deliver(const std::string& line) {
    int event = static_cast<unsigned char>(line[0]) - '0';
    bool hasText = line.size() > 1 && line[1] == ':';
    engine::HostString param = hasText ? engine::HostString(line.substr(2)) : engine::HostString();
    ReceivePluginEvent(event, param);
}

void answerDownloads() {
    bool first = true;
    for (const engine::HttpRequest& request : RecordedRequests::take()) {
        engine::HttpResponse response;
        response.tag = request.tag;
        response.succeeded = !first;
        response.statusCode = first ? 404 : 200;
        response.errorText = first ? "HTTP status 404" : "";
        if (!first) response.body.assign(std::begin(kPicture), std::end(kPicture));
        first = false;
        if (request.completion) request.completion(response);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    while (!input.empty()) {
        std::string line = input.line();
        if (!line.empty()) deliver(line);
    }
    answerDownloads();
    sandbox().clear();
    RecordedRequests::take();
    return 0;
}
