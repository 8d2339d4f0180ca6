/*
 * Checks that the colours drawn for the queue are those the board test accepts, or all six when it
 * accepts none; 200 draws a case from one seed must hit each expected colour and no other.
 */
#include <gtest/gtest.h>

#include <set>

#include "QueueColours.h"
#include "utils/Random.h"

namespace {

TEST(QueueColoursTest, LoadsOnlyColoursLeftOnTheBoardOrAnyWhenNoneIsLeft) {
    struct Case {
        std::set<int> onBoard;
        std::set<int> loaded;
    };
    const Case cases[] = {
        {{2}, {2}},
        {{1, 6}, {1, 6}},
        {{}, {1, 2, 3, 4, 5, 6}},
    };
    seedRandom(7);
    for (const Case& c : cases) {
        const QueueColours colours([&](int colour) { return c.onBoard.count(colour) > 0; });
        EXPECT_EQ(colours.any(), !c.onBoard.empty());
        std::set<int> loaded;
        for (int i = 0; i < 200; ++i) loaded.insert(colours.choose());
        EXPECT_EQ(loaded, c.loaded);
    }
}

}  // namespace
