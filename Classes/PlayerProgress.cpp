/*
 * Reads and writes the player's progress as typed keys over the settings store, and holds the
 * rules for wins, coins, play-ons and dragon unlocks. The typed get and set pick the store call
 * from the key's type, while star counts use a key built per level. The methods are const because
 * they change the store, not this object, so short-lived instances can be made wherever they are
 * needed.
 */
#include "PlayerProgress.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/store/settings_store.h"

PlayerProgress::PlayerProgress() : PlayerProgress(engine::SettingsStore::instance()) {}

template <class T>
T PlayerProgress::get(const StoredKey<T>& key) const {
    if constexpr (std::is_same_v<T, bool>) return m_store.getBool(key.name, key.fallback);
    if constexpr (std::is_same_v<T, int>) return m_store.getInt(key.name, key.fallback);
    if constexpr (std::is_same_v<T, float>) return m_store.getFloat(key.name, key.fallback);
}

template <class T>
void PlayerProgress::set(const StoredKey<T>& key, T value) const {
    if constexpr (std::is_same_v<T, bool>) m_store.setBool(key.name, value);
    if constexpr (std::is_same_v<T, int>) m_store.setInt(key.name, value);
    if constexpr (std::is_same_v<T, float>) m_store.setFloat(key.name, value);
}

// The template bodies live in this source file, so other files can link only to the types listed
// here. A new value type needs a branch in get and set as well as its two lines here.
template bool PlayerProgress::get(const StoredKey<bool>&) const;
template int PlayerProgress::get(const StoredKey<int>&) const;
template float PlayerProgress::get(const StoredKey<float>&) const;
template void PlayerProgress::set(const StoredKey<bool>&, bool) const;
template void PlayerProgress::set(const StoredKey<int>&, int) const;
template void PlayerProgress::set(const StoredKey<float>&, float) const;

bool PlayerProgress::seedOnFirstRun() const {
    using namespace StoreKeys;
    const bool firstRun = !get(kBubbleDragonExist);
    if (firstRun) {
        // Keys without a first-run value are skipped and go on answering with their fallback.
        const auto seed = [this](const auto& key) {
            if (key.firstRun) set(key, *key.firstRun);
        };
        std::apply([&](const auto&... key) { (seed(key), ...); },
                   std::tie(kTotalGolds, kPlayOns, kCurrentSelectedDragon, kBlueDragonOpenFlag,
                            kGreenDragonOpenFlag, kPinkDragonOpenFlag, kSoundOn, kMusicOn));
    }
    set(kBubbleDragonExist, true);
    return firstRun;
}

int PlayerProgress::levelStars(int level) const { return m_store.getInt(StoreKeys::levelStarKey(level), 0); }

PlayerProgress::RecordedWin PlayerProgress::recordWin(const FinishedLevel& result, int levelCount) const {
    const std::string starKey = StoreKeys::levelStarKey(result.level);
    // Only a better result is written: a replay with 2 stars leaves a stored 3 alone.
    if (m_store.getInt(starKey, 0) < result.stars) m_store.setInt(starKey, result.stars);
    // The coins follow this win's stars, not the best ones, and are paid on replays too: 3 stars
    // pay 5.
    RecordedWin win{result.stars + kWinCoinsOverStars, false};
    const int next = result.level + 1;
    // With 5 stored, winning level 5 stores 6, while replaying level 3 gives 4 and changes
    // nothing. After the last level, next exceeds levelCount and nothing opens.
    if (next <= levelCount && get(StoreKeys::kLockNum) < next) {
        set(StoreKeys::kLockNum, next);
        win.nextNewlyOpened = true;
    }
    addCoins(win.coins);
    return win;
}

void PlayerProgress::addCoins(int coins) const {
    set(StoreKeys::kTotalGolds, get(StoreKeys::kTotalGolds) + coins);
}

int PlayerProgress::buyPlayOns(int count, int price, int shownCoins) const {
    set(StoreKeys::kPlayOns, get(StoreKeys::kPlayOns) + count);
    // The new balance comes from the shown coins, not the stored ones: 100 shown at a price of 40
    // stores 60. Nothing here checks the price, so the caller must do so first.
    const int left = shownCoins - price;
    set(StoreKeys::kTotalGolds, left);
    return left;
}

int PlayerProgress::spendPlayOn() const {
    const int left = std::max(get(StoreKeys::kPlayOns) - 1, 0);
    set(StoreKeys::kPlayOns, left);
    return left;
}

std::optional<PlayerProgress::DragonUnlock> PlayerProgress::dragonUnlockedAt(int level) {
    for (const DragonUnlock& unlock : kDragonUnlocks)
        if (unlock.level == level) return unlock;
    return std::nullopt;
}

std::optional<BubbleDragonType> PlayerProgress::openDragonAt(int level) const {
    const auto unlock = dragonUnlockedAt(level);
    if (!unlock || get(unlock->openFlag)) return std::nullopt;
    set(unlock->openFlag, true);
    return unlock->dragon;
}

void PlayerProgress::switchCompanionOnFirstWin(int level) const {
    const auto unlock = dragonUnlockedAt(level);
    // The separate flag makes the switch happen once, so replaying the level does not override a
    // companion picked later.
    if (!unlock || get(unlock->switchedFlag)) return;
    set(StoreKeys::kCurrentSelectedDragon, static_cast<int>(unlock->dragon));
    set(unlock->switchedFlag, true);
}
