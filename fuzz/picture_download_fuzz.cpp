// The completion of a friend's picture download with an answer made from the
// bytes: a status byte, a flags byte (bit 0: the transfer succeeded), the tag
// line, the error line and the body. The tag names the file the picture goes
// to; it must never reach outside the writable directory.
//
// Writes that would land outside the fuzz program's own folder are not tried:
// the program would be writing over the machine's files.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/net/http_response.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/recorded_requests.h"
#include "fuzz/social_sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStatuses[] = {200, 0, 204, 299, 301, 404, 500};
constexpr const char* kFriends = R"({"data":{"id":"5","name":"Ada"}})";

const SocialSandbox& sandbox() {
    static const SocialSandbox box;
    return box;
}

engine::HttpResponse responseOf(FuzzInput& input) {
    engine::HttpResponse response;
    response.statusCode = kStatuses[input.byte() % std::size(kStatuses)];
    response.succeeded = (input.byte() & 1) != 0;
    response.tag = input.line();
    response.errorText = input.line();
    std::string body = input.rest();
    response.body.assign(body.begin(), body.end());
    return response;
}

// dir is given with its trailing '/'.
bool inside(const fs::path& path, const std::string& dir) {
    fs::path folder = fs::path(dir).lexically_normal().parent_path();
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// Where the picture of `tag` goes, as the C library will see the name.
fs::path destination(const std::string& tag) {
    return fs::path(sandbox().pictures() + tag.substr(0, tag.find('\0'))).lexically_normal();
}

// What lies at a path: nothing, a folder, or a file's bytes.
std::optional<std::string> snapshot(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    if (!fs::is_regular_file(path, ec)) return "<folder>";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectUntouched(const fs::path& target, const std::optional<std::string>& before) {
    if (snapshot(target) == before) return;
    std::fprintf(stderr, "picture download fuzz: a picture was written outside the writable directory: %s\n",
                 target.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    engine::HttpResponse response = responseOf(input);
    fs::path target = destination(response.tag);
    if (!inside(target, sandbox().root())) return 0;
    bool outside = !inside(target, sandbox().pictures());
    std::optional<std::string> before = outside ? snapshot(target) : std::nullopt;
    FacebookMgr::GetInstance()->OnGetResponse(FacebookMgr::Event_Friends, kFriends);
    for (const engine::HttpRequest& request : RecordedRequests::take())
        if (request.completion) request.completion(response);
    if (outside) expectUntouched(target, before);
    sandbox().clear();
    RecordedRequests::take();
    return 0;
}
