#pragma once

// The companions a level's first win unlocks.
namespace rules {

inline constexpr int kGreenDragonUnlockLevel = 5;
inline constexpr int kPinkDragonUnlockLevel = 10;

}  // namespace rules
