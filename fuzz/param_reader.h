#pragma once

#include <cstddef>
#include <cstring>

#include "Observer.h"

// Reads every event's param to its end, as a screen showing it would: a param
// that does not outlive the notification shows up under the address sanitizer.
class ParamReader : public Observer {
public:
    void OnNotify(int event, const char* param) override {
        ++events;
        if (param) bytes += std::strlen(param);
    }
    std::size_t events = 0;
    std::size_t bytes = 0;
};
