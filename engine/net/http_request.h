#pragma once

#include <functional>
#include <string>

#include "engine/net/http_response.h"

namespace engine {

struct HttpRequest {
    std::string url;
    std::string tag;
    // Runs on the game thread.
    std::function<void(const HttpResponse&)> completion;
};

}  // namespace engine
