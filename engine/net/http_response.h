#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    // The transfer completed with a 2xx status.
    bool succeeded = false;
    // 0 when no answer came.
    int statusCode = 0;
    std::vector<uint8_t> body;
    std::string errorText;
    // The request's tag.
    std::string tag;
};

}  // namespace engine
