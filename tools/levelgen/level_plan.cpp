#include "level_plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tutorial_levels.h"

namespace levelgen {

namespace {
constexpr int kFirstGenerated = kTutorialLevels + 1;
// Levels that must be won nearly every time by a person.
constexpr int kGentleLevels = 30;

// Grows linearly from `from` at the first generated level to `to` at the last.
int ramp(int level, int from, int to) {
    return from + (to - from) * (level - kFirstGenerated) / (kLevelCount - kFirstGenerated);
}

// The same ends, but slow at first and steeper towards the last levels: the middle levels
// stay within a person's reach while the last ones still take many shots.
int bend(int level, int from, int to) {
    const double t = static_cast<double>(level - kFirstGenerated) / (kLevelCount - kFirstGenerated);
    return from + static_cast<int>((to - from) * t * std::sqrt(t));
}

// Past its first level a special grows from a trickle to its full share.
int share(int level, int since, int from, int to) { return level <= since ? 0 : ramp(level, from, to); }

// Many dragons low on a short board in three colours: a level that shows its special plainly,
// is nearly always won and lasts a little while.
LevelPlan showcase(Special special) {
    LevelPlan plan;
    plan.showcase = special;
    plan.rows = 10;
    plan.dragons = 10;
    plan.dragonShallowest = 2;
    plan.dragonDeepest = 6;
    plan.colours = 3;
    plan.clusterPercent = 72;
    return plan;
}

// Early levels none of whose layouts a person both nearly always won and played for long enough:
// a taller board gave each one that does, as more bubbles above hold the dragons up a while.
struct ExtraRows {
    int level;
    int rows;
};
constexpr std::array<ExtraRows, 6> kTallerLevels{
    {{5, 6}, {kGlassLevel, 3}, {7, 3}, {9, 2}, {15, 4}, {kMagicLevel, 2}}};

// A person wins the first levels nearly every time yet plays each a while: three colours burst
// often, and more dragons low down, where the first shots reach them, take longer to free.
void gentle(int level, LevelPlan& plan) {
    plan.colours = 3;
    plan.rows += 2;
    plan.dragons = 11 + (level - kFirstGenerated) / 6;
    plan.dragonDeepest = 6;
}

LevelPlan basePlan(int level) {
    switch (level) {
        case kGlassLevel:
            return showcase(Special::Glass);
        case kEggLevel:
            return showcase(Special::Egg);
        case kStoneLevel:
            return showcase(Special::Stone);
        case kMagicLevel:
            return showcase(Special::Magic);
        default:
            break;
    }
    // Longer levels for people come from more dragons to free, spread deeper into a taller
    // board; big groups of a colour let a person clear rows as fast as the board comes down.
    LevelPlan plan;
    plan.rows = ramp(level, 10, 43);
    plan.colours = 4;
    plan.dragons = bend(level, 4, 32);
    plan.dragonDeepest = std::min(plan.rows - 2, bend(level, 5, 39));
    plan.dragonShallowest = 2;
    plan.clusterPercent = ramp(level, 76, 88);
    plan.glassPercent = share(level, kGlassLevel, 3, 8);
    plan.eggPercent = share(level, kEggLevel, 2, 4);
    plan.stonePercent = share(level, kStoneLevel, 2, 5);
    plan.magicCount = level <= kMagicLevel ? 0 : ramp(level, 1, 8);
    if (level <= kGentleLevels) gentle(level, plan);
    return plan;
}
}  // namespace

LevelPlan planFor(int level) {
    LevelPlan plan = basePlan(level);
    for (const ExtraRows& taller : kTallerLevels)
        if (taller.level == level) plan.rows += taller.rows;
    return plan;
}

}  // namespace levelgen
