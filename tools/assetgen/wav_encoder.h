#pragma once

#include <string>
#include <vector>

// RIFF PCM, 16-bit mono.
class WavEncoder {
public:
    static std::string encode(const std::vector<float>& samples, int rate);
};
