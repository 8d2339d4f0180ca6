#pragma once

#include <exception>

#include "engine/platform/log.h"

// No C++ exception may unwind into the Java VM: every native entry runs its
// body through this, which logs what escaped and answers the safe value.
template <class Result, class Body>
Result guardedEntry(const char* entry, Result safe, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        engine::log("%s failed: %s", entry, e.what());
    } catch (...) {
        engine::log("%s failed: an unknown C++ exception", entry);
    }
    return safe;
}

template <class Body>
void guardedEntry(const char* entry, Body&& body) noexcept {
    guardedEntry(entry, 0, [&] {
        body();
        return 0;
    });
}
