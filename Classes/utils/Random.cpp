/*
 * Keeps one Mersenne Twister behind free functions; a fixed seed is remembered and replaces the
 * clock in later reseeds.
 */
#include "utils/Random.h"

#include <chrono>
#include <optional>
#include <random>

namespace {

unsigned clockSeed() {
    return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct RandomState {
    std::mt19937 engine{clockSeed()};
    std::optional<unsigned> fixedSeed;
};

// Built on first use, so a caller running during static initialisation still finds it ready.
RandomState& state() {
    static RandomState s;
    return s;
}

}  // namespace

void seedRandom(unsigned seed) {
    state().fixedSeed = seed;
    state().engine.seed(seed);
}

void seedRandomFromClock() {
    RandomState& s = state();
    s.engine.seed(s.fixedSeed ? *s.fixedSeed : clockSeed());
}

int randomInt() {
    // mt19937 yields 32 bits; dropping the top one keeps the result non-negative.
    return static_cast<int>(state().engine() >> 1);
}
