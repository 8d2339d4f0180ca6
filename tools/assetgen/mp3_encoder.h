#pragma once

#include <string>
#include <vector>

class Mp3Encoder {
public:
    // Whether kbps is one of the stream's constant rates at 44.1 kHz (the encoder would quietly
    // take the nearest one otherwise).
    static bool isBitRate(int kbps);

    // Constant bit rate, mono when right is empty, with the tag that tells a gapless decoder the
    // encoder's delay and padding; identical samples give identical bytes.
    static bool encode(const std::vector<float>& left, const std::vector<float>& right, int rate, int kbps,
                       std::string& out);
};
