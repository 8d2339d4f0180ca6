/*
 * Writes samples as a WAV file in memory, with a 44-byte header and then 16-bit values, low byte
 * first.
 */
#include "wav_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
void put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

std::string WavEncoder::encode(const std::vector<float>& samples, int rate) {
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    // 36 is the rest of the header after this field; 100 samples give 236.
    put(s, 36 + data, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);  // PCM
    put(s, 1, 2);  // mono
    put(s, static_cast<uint32_t>(rate), 4);
    put(s, static_cast<uint32_t>(rate * 2), 4);
    put(s, 2, 2);
    put(s, 16, 2);
    s += "data";
    put(s, data, 4);
    for (float f : samples) {
        // Full scale becomes 32000, within the 16-bit limit of 32767.
        put(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32000))),
            2);
    }
    return s;
}
