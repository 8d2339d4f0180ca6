/*
 * Checks how PlayerProgress reads and writes the player's saved state: defaults for unset keys,
 * first-run seeding, recorded wins, coins, play-ons and dragon unlocks. The tests mostly go round
 * the class on one side, writing or reading the settings store by its literal key names, so a
 * changed name or default fails even if the class agrees with itself. Store and progress object
 * are new for each test, but rows of a table share them, so a row first writes the values it
 * depends on.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerProgress.h"
#include "temp_store.h"

namespace {

class PlayerProgressTest : public ::testing::Test {
protected:
    engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
    // Members are built in this order, so the temporary store is in place before progress and is
    // torn down after it.
    TempStore temp;
    PlayerProgress progress;
};

// Stored files of earlier versions must read the same: the names are the file's.
TEST_F(PlayerProgressTest, AnEmptyStoreReadsEachReadersDefaultUnderTheStoredNames) {
    struct IntCase {
        StoredKey<int> key;
        const char* name;
        int unset;
    };
    // Two keys may share one stored name and differ in their default: an unset total_golds reads 0
    // through kTotalGolds and 20 through kTotalGoldsOnMap.
    const IntCase ints[] = {{StoreKeys::kTotalGolds, "total_golds", 0},
                            {StoreKeys::kTotalGoldsOnMap, "total_golds", 20},
                            {StoreKeys::kPlayOns, "game_item06", 0},
                            {StoreKeys::kLockNum, "locknum", 0},
                            {StoreKeys::kLockNumOnMap, "locknum", 1},
                            {StoreKeys::kCurrentSelectedDragon, "CurrentSelectedDragon", 1}};
    struct BoolCase {
        StoredKey<bool> key;
        const char* name;
        bool unset;
    };
    const BoolCase bools[] = {BoolCase{StoreKeys::kBubbleDragonExist, "BubbleDragonExist", false},
                              BoolCase{StoreKeys::kBlueDragonOpenFlag, "BlueDragonOpenFlag", false},
                              BoolCase{StoreKeys::kGreenDragonOpenFlag, "GreenDragonOpenFlag", false},
                              BoolCase{StoreKeys::kPinkDragonOpenFlag, "PinkDragonOpenFlag", false},
                              BoolCase{StoreKeys::kOpenGreenDragon, "openGreenDragon", false},
                              BoolCase{StoreKeys::kOpenRedDragon, "openRedDragon", false},
                              BoolCase{StoreKeys::kSoundOn, "SoundOn", true},
                              BoolCase{StoreKeys::kSoundOnUnset, "SoundOn", false},
                              BoolCase{StoreKeys::kMusicOn, "MusicOn", true},
                              BoolCase{StoreKeys::kMusicOnUnset, "MusicOn", false},
                              BoolCase{StoreKeys::kPlayVideo, "play_video", false},
                              BoolCase{StoreKeys::kRateStar, "rate_star", false}};
    // Readers of one key differ only while it is unset, so every read comes before any write.
    for (const IntCase& c : ints) EXPECT_EQ(progress.get(c.key), c.unset) << c.name;
    for (const BoolCase& c : bools) EXPECT_EQ(progress.get(c.key), c.unset) << c.name;
    for (const IntCase& c : ints) {
        // Written by name and read through the key, which ties the two together; 7 is none of the
        // defaults above, so a fallback cannot pass.
        settings().setInt(c.name, 7);
        EXPECT_EQ(progress.get(c.key), 7) << c.name;
    }
    for (const BoolCase& c : bools) {
        // The opposite of the default is stored for the same reason. SoundOn is written false by
        // its first row and true by its second, and each is read back before the next write.
        settings().setBool(c.name, !c.unset);
        EXPECT_EQ(progress.get(c.key), !c.unset) << c.name;
    }
    EXPECT_EQ(progress.get(StoreKeys::kLevelPos), -1.0f);
    settings().setFloat("LevelPos", 12.5f);
    EXPECT_EQ(progress.get(StoreKeys::kLevelPos), 12.5f);
    EXPECT_EQ(progress.levelStars(12), 0);
    settings().setInt("lv_star_12", 2);
    EXPECT_EQ(progress.levelStars(12), 2);
}

TEST_F(PlayerProgressTest, TheFirstRunSeedsOnceAndThenTheMarker) {
    EXPECT_TRUE(progress.seedOnFirstRun());
    // The fallback of -1 is no seeded value, so a missing key cannot look like a seeded one.
    EXPECT_EQ(settings().getInt("total_golds", -1), 20);
    EXPECT_EQ(settings().getInt("game_item06", -1), 1);
    EXPECT_EQ(settings().getInt("CurrentSelectedDragon", -1), 1);
    EXPECT_TRUE(settings().getBool("BlueDragonOpenFlag", false));
    EXPECT_FALSE(settings().getBool("GreenDragonOpenFlag", true));
    EXPECT_FALSE(settings().getBool("PinkDragonOpenFlag", true));
    EXPECT_TRUE(settings().getBool("SoundOn", false));
    EXPECT_TRUE(settings().getBool("MusicOn", false));
    EXPECT_TRUE(settings().getBool("BubbleDragonExist", false));
    // Getting the fallbacks back, -1 here and 3.0 below, shows that seeding leaves these two keys
    // unwritten.
    EXPECT_EQ(settings().getInt("locknum", -1), -1);
    EXPECT_EQ(settings().getFloat("LevelPos", 3.0f), 3.0f);

    // Three coins differ from the seed of 20, so a second seeding would be seen in the store as
    // well as in the return value.
    settings().setInt("total_golds", 3);
    EXPECT_FALSE(progress.seedOnFirstRun());
    EXPECT_EQ(settings().getInt("total_golds", -1), 3);
}

TEST_F(PlayerProgressTest, AWinKeepsTheBetterStarsPaysAndOpensTheNextLevelUpToTheLast) {
    struct Case {
        int level, storedStars, lockNum, stars;
        int starsAfter, coins, lockNumAfter;
        bool nextOpened;
    };
    // The pay is two coins plus one for each star of this win, so one star pays 3 even where three
    // stars are stored and kept. The next level opens only when the level won is the highest
    // unlocked: 7 at 7 gives 8, while 7 at 20 changes nothing.
    for (Case c : {Case{7, 0, 7, 2, 2, 4, 8, true}, Case{7, 3, 7, 1, 3, 3, 8, true},
                   Case{7, 1, 20, 3, 3, 5, 20, false}, Case{200, 0, 200, 1, 1, 3, 200, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.stars << " stars");
        settings().setInt("lv_star_" + std::to_string(c.level), c.storedStars);
        settings().setInt("locknum", c.lockNum);
        settings().setInt("total_golds", 10);
        // The second argument is the last level, so winning 200 with 200 unlocked opens no level
        // 201.
        const PlayerProgress::RecordedWin win = progress.recordWin({c.level, c.stars}, 200);
        EXPECT_EQ(progress.levelStars(c.level), c.starsAfter);
        EXPECT_EQ(win.coins, c.coins);
        EXPECT_EQ(settings().getInt("total_golds", 0), 10 + c.coins);
        EXPECT_EQ(settings().getInt("locknum", 0), c.lockNumAfter);
        EXPECT_EQ(win.nextNewlyOpened, c.nextOpened);
    }
}

TEST_F(PlayerProgressTest, CoinsAndPlayOnsComeAndGo) {
    settings().setInt("total_golds", 50);
    progress.addCoins(5);
    EXPECT_EQ(settings().getInt("total_golds", 0), 55);

    // The price comes off the coins shown, which may lag the store.
    EXPECT_EQ(progress.buyPlayOns(3, 108, 108), 0);
    EXPECT_EQ(settings().getInt("total_golds", -1), 0);
    EXPECT_EQ(settings().getInt("game_item06", -1), 3);

    EXPECT_EQ(progress.spendPlayOn(), 2);
    EXPECT_EQ(progress.spendPlayOn(), 1);
    EXPECT_EQ(progress.spendPlayOn(), 0);
    // Spending with none left returns 0 again, and the stored count does not go negative.
    EXPECT_EQ(progress.spendPlayOn(), 0);
    EXPECT_EQ(settings().getInt("game_item06", -1), 0);
}

TEST_F(PlayerProgressTest, LevelsFiveAndTenUnlockTheirDragonOnce) {
    struct Case {
        int level;
        std::optional<BubbleDragonType> dragon;
        const char* openFlag;
    };
    for (Case c : {Case{5, Dragon_Green, "GreenDragonOpenFlag"}, Case{10, Dragon_Pink, "PinkDragonOpenFlag"},
                   Case{4, std::nullopt, nullptr}, Case{15, std::nullopt, nullptr}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PlayerProgress::dragonUnlockedAt(c.level).has_value(), c.dragon.has_value());
        EXPECT_EQ(progress.openDragonAt(c.level), c.dragon);
        // A repeated call for the same level reports no dragon, so a caller can treat a returned
        // value as a new unlock.
        EXPECT_EQ(progress.openDragonAt(c.level), std::nullopt);
        // Levels without a dragon have a null name here, which must not reach getBool().
        if (c.openFlag) {
            EXPECT_TRUE(settings().getBool(c.openFlag, false));
        }
    }
}

TEST_F(PlayerProgressTest, TheFirstWinOfAnUnlockingLevelSwitchesTheCompanionOnce) {
    settings().setInt("CurrentSelectedDragon", 1);
    // Level 4 unlocks no dragon, so the companion stays 1; level 10 then changes it to 3 and
    // stores openRedDragon.
    progress.switchCompanionOnFirstWin(4);
    EXPECT_EQ(settings().getInt("CurrentSelectedDragon", 0), 1);
    progress.switchCompanionOnFirstWin(10);
    EXPECT_EQ(settings().getInt("CurrentSelectedDragon", 0), 3);
    EXPECT_TRUE(settings().getBool("openRedDragon", false));

    // The player has since picked another companion, and winning level 10 again must respect that
    // choice.
    settings().setInt("CurrentSelectedDragon", 2);
    progress.switchCompanionOnFirstWin(10);
    EXPECT_EQ(settings().getInt("CurrentSelectedDragon", 0), 2);
}

}  // namespace
