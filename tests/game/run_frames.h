#pragma once

#include <cmath>

#include "engine/core/director.h"

// Runs the director's main loop for the 60 Hz frames that cover seconds.
inline void runFrames(float seconds) {
    for (int i = 0, n = static_cast<int>(std::ceil(seconds * 60 - 1e-4)); i < n; ++i)
        engine::Director::instance().mainLoop(1.0f / 60);
}
