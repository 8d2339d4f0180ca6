#include "utils/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draw(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(randomInt());
    return values;
}

// A run the driver seeded must repeat exactly, even where the game reseeds
// from the clock (each new game frame does).
TEST(Random, AFixedSeedRepeatsAcrossClockReseeding) {
    seedRandom(42);
    std::vector<int> first = draw(100);
    seedRandomFromClock();
    EXPECT_EQ(draw(100), first);
    seedRandom(43);
    EXPECT_NE(draw(100), first);
    for (int v : first) EXPECT_GE(v, 0);
}

}  // namespace
