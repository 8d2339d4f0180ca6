#pragma once

#include <string>

// Names of everything the player keeps between runs. Each reader passes its own
// default to the store; these are only the names.
namespace StoreKeys {

inline constexpr const char* kBubbleDragonExist = "BubbleDragonExist";
inline constexpr const char* kTotalGolds = "total_golds";
inline constexpr const char* kPlayOns = "game_item06";
inline constexpr const char* kLockNum = "locknum";
inline constexpr const char* kLevelPos = "LevelPos";
inline constexpr const char* kCurrentSelectedDragon = "CurrentSelectedDragon";
inline constexpr const char* kBlueDragonOpenFlag = "BlueDragonOpenFlag";
inline constexpr const char* kGreenDragonOpenFlag = "GreenDragonOpenFlag";
inline constexpr const char* kPinkDragonOpenFlag = "PinkDragonOpenFlag";
inline constexpr const char* kOpenGreenDragon = "openGreenDragon";
inline constexpr const char* kOpenRedDragon = "openRedDragon";
inline constexpr const char* kSoundOn = "SoundOn";
inline constexpr const char* kMusicOn = "MusicOn";
inline constexpr const char* kPlayVideo = "play_video";
inline constexpr const char* kRateStar = "rate_star";

// Stars earned on a level, "lv_star_%d".
std::string levelStarKey(int level);

// Writes the values a new installation starts with; the caller writes the marker.
void seedFirstRun();

}  // namespace StoreKeys
