/*
 * Checks LevelSession's rules for play-ons, bonus balls, stars, rating prompts and the skill
 * charge, with no scene or renderer involved. A new session is built for each table row, driven
 * through its public calls and then queried, so no state passes between rows. The rows sit on the
 * edges where a rule flips, and the messages name the failing row.
 */
#include <gtest/gtest.h>

#include "LevelSession.h"

namespace {

TEST(LevelSessionTest, OffersAPlayOnOnlyWhileADragonIsTrappedAndTheLevelIsNotWon) {
    struct Case {
        int trapped, freed;
        bool over, offered;
    };
    const Case cases[] = {
        {0, 0, false, false},  // the counter is not up yet
        {2, 0, false, true},  {2, 1, false, true},
        {2, 2, false, false}, {2, 1, true, false},  // the last dragon is on its way: the win goes on
        {1, 1, true, false},
    };
    for (const Case& c : cases) {
        LevelSession session;
        session.countTrappedDragons(c.trapped);
        // Two trapped and one freed leaves a dragon, so the offer stands; two and two withdraws it
        // even though endLevel() was not called.
        for (int i = 0; i < c.freed; ++i) session.freeDragon();
        if (c.over) session.endLevel();
        EXPECT_EQ(session.offersPlayOn(), c.offered)
            << c.trapped << " trapped, " << c.freed << " freed, over " << c.over;
    }
}

TEST(LevelSessionTest, BonusBallsPayAtOnceAndAreFiredOneByOne) {
    LevelSession session;
    session.setShots(30);
    session.addPoints(150);
    session.grantBonusBalls(3);
    // All 600 bonus points are in the score, making 750, before the first bonus ball is fired.
    EXPECT_EQ(session.score(), 150 + 3 * 200);
    EXPECT_EQ(session.bonusBalls(), 3);
    EXPECT_EQ(session.ballsLeft(), 3);
    // The return value is what is left after the shot, so three balls count down 2, 1, 0.
    EXPECT_EQ(session.fireBonusBall(), 2);
    EXPECT_EQ(session.fireBonusBall(), 1);
    EXPECT_EQ(session.fireBonusBall(), 0);
    EXPECT_EQ(session.bonusBalls(), 3) << "the win screen's stars read the grant";
}

TEST(LevelSessionTest, AClearWithNoRoomLeftGrantsNoBonusBallAndOneStar) {
    LevelSession session;
    session.setShots(30);
    session.grantBonusBalls(0);
    EXPECT_EQ(session.ballsLeft(), 0);
    EXPECT_EQ(session.score(), 0);
    EXPECT_EQ(session.stars(), 1);
    session.grantBonusBalls(1);
    EXPECT_EQ(session.stars(), 3);
}

TEST(LevelSessionTest, AsksForARatingAfterAThreeStarClearOfEverySixthLevelUntilRated) {
    struct Case {
        int level, bonusBalls;
        bool rated, asks;
    };
    // A clear without bonus balls earns one star, so level 6 with none does not ask; 5 and 7 fail
    // only on the level.
    const Case cases[] = {
        {6, 2, false, true}, {12, 1, false, true}, {6, 0, false, false},
        {6, 2, true, false}, {7, 2, false, false}, {5, 2, false, false},
    };
    for (const Case& c : cases) {
        LevelSession session;
        session.grantBonusBalls(c.bonusBalls);
        EXPECT_EQ(session.asksForRating(c.level, c.rated), c.asks)
            << "level " << c.level << ", " << c.bonusBalls << " bonus balls, rated " << c.rated;
    }
}

TEST(LevelSessionTest, TheSkillFillsInStepsOfSixUpToAFullHundredAndEmptiesWhenUsed) {
    struct Case {
        float start;
        int charges;
        float charge;
        bool full;
    };
    // Sixteen steps give 96 and the next would give 102, so it stops at 100; from 80, the fourth
    // would give 104.
    const Case cases[] = {
        {0, 1, 6, false},   {0, 16, 96, false},
        {0, 17, 100, true}, {0, 30, 100, true},  // no overflow past full
        {80, 3, 98, false},                      // the tutorial's head start
        {80, 4, 100, true},
    };
    for (const Case& c : cases) {
        LevelSession session;
        session.setSkillCharge(c.start);
        for (int i = 0; i < c.charges; ++i) session.chargeSkill();
        // Whole numbers this small are exact in a float, so plain equality is enough.
        EXPECT_EQ(session.skillCharge(), c.charge) << c.start << " + " << c.charges;
        EXPECT_EQ(session.isSkillFull(), c.full) << c.start << " + " << c.charges;
        session.useSkill();
        EXPECT_FALSE(session.isSkillFull());
    }
}

}  // namespace
