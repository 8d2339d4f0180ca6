#pragma once

#include <cstdint>

namespace engine {

// A small seeded generator (xorshift), so that effects repeat exactly from run
// to run and on every platform; the game's own random numbers stay untouched.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed) { state_ = seed ? seed : 0x9e3779b9u; }
    uint32_t next();
    // Uniform in [0, 1).
    float unit();
    // Uniform in [mean - variance, mean + variance].
    float around(float mean, float variance) { return mean + variance * (2 * unit() - 1); }

private:
    uint32_t state_ = 1;
};

}  // namespace engine
