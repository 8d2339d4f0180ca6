#pragma once

#include <string>
#include <vector>

class Mp3Encoder {
public:
    // Mono constant bit rate, no tag, so identical samples give identical bytes.
    static bool encode(const std::vector<float>& samples, int rate, int kbps, std::string& out);
};
