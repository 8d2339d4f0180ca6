#pragma once

#include <optional>

#include "FinishedLevel.h"
#include "GameTypes.h"
#include "StoreKeys.h"

namespace engine {
class SettingsStore;
}

// The player's progress over the settings store. Nothing is cached: each read
// goes to the store, so every screen sees the last write.
class PlayerProgress {
public:
    struct DragonUnlock {
        int level;
        BubbleDragonType dragon;
        StoredKey<bool> openFlag;
        // Set once the win screen has made the new dragon the companion.
        StoredKey<bool> switchedFlag;
    };
    static constexpr DragonUnlock kDragonUnlocks[] = {
        {5, Dragon_Green, StoreKeys::kGreenDragonOpenFlag, StoreKeys::kOpenGreenDragon},
        {10, Dragon_Pink, StoreKeys::kPinkDragonOpenFlag, StoreKeys::kOpenRedDragon},
    };
    // Coins a win pays on top of its stars.
    static constexpr int kWinCoinsOverStars = 2;

    struct RecordedWin {
        int coins = 0;
        // The level after it was opened by this win.
        bool nextNewlyOpened = false;
    };

    PlayerProgress();
    explicit PlayerProgress(engine::SettingsStore& store) : m_store(store) {}

    template <class T>
    T get(const StoredKey<T>& key) const;
    template <class T>
    void set(const StoredKey<T>& key, T value) const;

    // Writes what a new installation starts with, then the marker; true when it did.
    bool seedOnFirstRun() const;

    int levelStars(int level) const;
    // Keeps the better stars, pays the coins and opens the next level up to the last.
    RecordedWin recordWin(const FinishedLevel& result, int levelCount) const;
    void addCoins(int coins) const;
    // The shop's price comes off the coins the player was shown; answers the coins left.
    int buyPlayOns(int count, int price, int shownCoins) const;
    // Takes one stored play-on (none below zero) and answers how many are left.
    int spendPlayOn() const;

    // The dragon a level unlocks, if it unlocks one.
    static std::optional<DragonUnlock> dragonUnlockedAt(int level);
    // Opens the level's dragon unless it is open already; answers the dragon it opened.
    std::optional<BubbleDragonType> openDragonAt(int level) const;
    // The first win of an unlocking level makes its dragon the companion.
    void switchCompanionOnFirstWin(int level) const;

private:
    engine::SettingsStore& m_store;
};
