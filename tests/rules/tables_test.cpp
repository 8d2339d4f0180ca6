/*
 * Guards the lookup tables of the rules: which look a bubble code has, which animation a trapped
 * dragon plays, and how bonus items are numbered. Beside the expected values, the tests probe
 * codes and numbers outside the tables and check that no bubble code is claimed by two rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/bonus_items.h"
#include "rules/bubble_looks.h"

namespace rules {
namespace {

TEST(BubbleLooks, EachCodeHasOneLookAndTheRestShowTheirPicture) {
    struct Case {
        int code;
        const char* animation;  // null: its picture
        bool shotOnly;
    };
    const Case cases[] = {{1, nullptr, false},
                          {6, nullptr, false},
                          {kGlass, nullptr, false},
                          {kInert, nullptr, false},
                          {kBlueStone, "bluestone", false},
                          {kFirstMagic, "magicagentia", false},
                          {kLastMagic, "magicagentia", false},
                          {kFireBomb, "firebomb", true},
                          {kLightBomb, "lightbomb", true},
                          {kColorBall, nullptr, false}};
    for (const Case& c : cases) {
        const BubbleLook* look = lookOf(c.code);
        ASSERT_NE(look, nullptr) << c.code;
        // EXPECT_STREQ takes two null pointers as equal, so a null here demands a look without an
        // animation.
        EXPECT_STREQ(look->animation, c.animation) << c.code;
        EXPECT_EQ(look->shotOnly, c.shotOnly) << c.code;
    }
    // Codes outside the table give null rather than a default look, so callers have to check
    // before using the result.
    for (int code : {kEmpty, 7, 48, kTrappedDragon, 63}) EXPECT_EQ(lookOf(code), nullptr) << code;
    EXPECT_EQ(bubblePicture(kColorBall), "ball61.png");
    EXPECT_EQ(bubblePicture(3), "ball03.png");
    // The magic bubbles play one movement each, by colour.
    EXPECT_EQ(kLastMagic - lookOf(kLastMagic)->first, kColorCount - 1);
}

TEST(BubbleLooks, NoCodeFallsInTwoRows) {
    // insert() reports false for a code already in the set, so an overlap fails at the second row
    // that claims it.
    std::set<int> seen;
    for (const BubbleLook& look : kBubbleLooks)
        for (int code = look.first; code <= look.last; ++code) EXPECT_TRUE(seen.insert(code).second) << code;
}

TEST(BubbleLooks, TrappedDragonsAreDrawnByTheirType) {
    // Types 0 and 4 lie outside the three dragon types and fall back to the animation of type 3.
    const struct {
        int type;
        const char* animation;
    } cases[] = {{1, "sblue"}, {2, "sgreen"}, {3, "spink"}, {4, "spink"}, {0, "spink"}};
    for (const auto& c : cases) EXPECT_STREQ(trappedDragonAnimation(c.type), c.animation) << c.type;
    EXPECT_EQ(dragonFacePicture(2), "dragon02.png");
}

TEST(BonusItems, NumberedFromOneInTableOrder) {
    // Item numbers start at 1 and array indexes at 0, so the two differ by one throughout.
    for (int i = 0; i < kBonusItemCount; ++i) EXPECT_EQ(kBonusItems[i].number, i + 1);
    EXPECT_STREQ(bonusItem(kFireBombItem).event, "bomb");
    EXPECT_FALSE(isBonusItem(0));
    EXPECT_TRUE(isBonusItem(kBonusItemCount));
    EXPECT_FALSE(isBonusItem(kBonusItemCount + 1));
    EXPECT_EQ(bonusItemPicture(2), "dan/item2.png");
}

}  // namespace
}  // namespace rules
