#pragma once

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"

// How many of the recorded audio calls played the effect at path.
inline int effectCount(const std::string& path) {
    const auto& calls = engine::Audio::instance().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::Audio::Call& c) {
        return c.call == "playEffect" && c.path == path;
    }));
}
