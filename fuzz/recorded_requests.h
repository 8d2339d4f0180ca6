#pragma once

#include <vector>

#include "engine/net/http_request.h"

// What the fuzz programs' stand-in HTTP client was asked for; nothing goes on
// the network. The program answers each request itself.
class RecordedRequests {
public:
    static std::vector<engine::HttpRequest>& list() {
        static std::vector<engine::HttpRequest> requests;
        return requests;
    }
    // Hands the requests over and forgets them.
    static std::vector<engine::HttpRequest> take() {
        std::vector<engine::HttpRequest> taken;
        taken.swap(list());
        return taken;
    }
};
