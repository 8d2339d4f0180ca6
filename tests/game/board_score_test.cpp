// The points of a burst by its rank in the group, and of a falling bubble by
// its rank in the drop.
#include <gtest/gtest.h>

#include "BoardScore.h"

namespace {

TEST(BoardScore, BurstsPayMoreTheFurtherDownTheGroup) {
    const int expected[] = {10, 20, 20, 20, 30, 30, 30, 40, 40, 50, 60, 60};
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(BoardScore::burstPoints(n), expected[n - 1]) << n;
}

TEST(BoardScore, FallingBubblesPayAHundredMoreEveryFiveUpTo500) {
    const std::pair<int, int> cases[] = {{1, 100},  {4, 100},  {5, 200},  {9, 200},  {10, 300},
                                         {19, 400}, {20, 500}, {24, 500}, {300, 500}};
    for (auto [n, points] : cases) EXPECT_EQ(BoardScore::dropPoints(n), points) << n;
    int twelve = 0;
    for (int n = 1; n <= 12; ++n) twelve += BoardScore::dropPoints(n);
    EXPECT_EQ(twelve, 2300);
}

}  // namespace
