#pragma once

#include <string>
#include <vector>

class Mp3Encoder {
public:
    // Constant bit rate, mono when right is empty, with the tag that tells a gapless decoder the
    // encoder's delay and padding; identical samples give identical bytes.
    static bool encode(const std::vector<float>& left, const std::vector<float>& right, int rate, int kbps,
                       std::string& out);
};
