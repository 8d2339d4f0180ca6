#pragma once

#include <optional>
#include <string>

// One stored value: its key, the value a reader assumes while it was never
// written, and what a new installation starts with (none: nothing is written).
template <class T>
struct StoredKey {
    const char* name;
    T fallback;
    std::optional<T> firstRun = std::nullopt;

    // The same key as a reader sees it that assumes another value when unset.
    constexpr StoredKey readWith(T otherFallback) const { return {name, otherFallback, firstRun}; }
};

// Everything the player keeps between runs, with the defaults of each reader.
namespace StoreKeys {

// Written last by the first run, after the values below.
inline constexpr StoredKey<bool> kBubbleDragonExist{"BubbleDragonExist", false};
inline constexpr StoredKey<int> kTotalGolds{"total_golds", 0, 20};
inline constexpr StoredKey<int> kPlayOns{"game_item06", 0, 1};
// 0: never played; the first play writes 1.
inline constexpr StoredKey<int> kLockNum{"locknum", 0};
inline constexpr StoredKey<float> kLevelPos{"LevelPos", -1.0f};
inline constexpr StoredKey<int> kCurrentSelectedDragon{"CurrentSelectedDragon", 1, 1};
inline constexpr StoredKey<bool> kBlueDragonOpenFlag{"BlueDragonOpenFlag", false, true};
inline constexpr StoredKey<bool> kGreenDragonOpenFlag{"GreenDragonOpenFlag", false, false};
inline constexpr StoredKey<bool> kPinkDragonOpenFlag{"PinkDragonOpenFlag", false, false};
inline constexpr StoredKey<bool> kOpenGreenDragon{"openGreenDragon", false};
inline constexpr StoredKey<bool> kOpenRedDragon{"openRedDragon", false};
inline constexpr StoredKey<bool> kSoundOn{"SoundOn", true, true};
inline constexpr StoredKey<bool> kMusicOn{"MusicOn", true, true};
inline constexpr StoredKey<bool> kPlayVideo{"play_video", false};
inline constexpr StoredKey<bool> kRateStar{"rate_star", false};

// Readers with defaults of their own: the level map reads the coins with 20, and it
// and the ads' gate read the unlocked level with 1.
inline constexpr auto kTotalGoldsOnMap = kTotalGolds.readWith(20);
inline constexpr auto kLockNumOnMap = kLockNum.readWith(1);
// The map, the level popup, most popups and the result screens ask without a default.
inline constexpr auto kSoundOnUnset = kSoundOn.readWith(false);
inline constexpr auto kMusicOnUnset = kMusicOn.readWith(false);

// Stars earned on a level (0 to 3, 0 while never won), "lv_star_%d".
std::string levelStarKey(int level);

}  // namespace StoreKeys
