#pragma once

#include <array>

namespace levelgen {

enum class Special { None, Glass, Egg, Stone, Magic };

// What one generated level holds; the difficulty curve lives in planFor.
struct LevelPlan {
    int rows = 8;
    int colours = 4;
    int dragons = 1;
    // Dragons sit between these rows, counted up from the bottom row, with bubbles below them.
    int dragonShallowest = 2;
    int dragonDeepest = 2;
    int clusterPercent = 65;  // chance that a bubble repeats the colour of a bubble beside it
    int glassPercent = 0;
    int eggPercent = 0;
    int stonePercent = 0;
    int magicCount = 0;
    Special showcase = Special::None;  // the special this level introduces
};

inline constexpr int kLevelCount = 200;

// Levels a step harder than their neighbours on purpose, at most one in every ten: each is a
// layout a person wins clearly less often than the levels beside it, left as a peak to climb.
inline constexpr std::array<int, 12> kHardLevels{46, 55, 65, 80, 100, 108, 124, 136, 165, 173, 183, 198};

// Level at which each special first appears, in an easy level of its own.
inline constexpr int kGlassLevel = 6;
inline constexpr int kEggLevel = 11;
inline constexpr int kStoneLevel = 16;
inline constexpr int kMagicLevel = 21;

LevelPlan planFor(int level);

}  // namespace levelgen
