#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/http_response.h"

namespace engine {

struct HttpRequest {
    std::string url;
    std::string tag;
    // Runs on the game thread.
    std::function<void(const HttpResponse&)> completion;
    // Certificates (PEM) that HTTPS peers are verified against; empty: the system's.
    std::string caFile = {};
    // Verified https to the URL's own host: no plain http and no redirects.
    bool httpsOnly = false;
    // A longer body ends the transfer as it arrives, a failure with nothing kept; 0: no limit.
    std::size_t mostBodyBytes = 0;
};

}  // namespace engine
