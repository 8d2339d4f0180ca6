#include "level_plan.h"

#include <algorithm>

#include "tutorial_levels.h"

namespace levelgen {

namespace {
constexpr int kFirstGenerated = kTutorialLevels + 1;

// Grows linearly from `from` at the first generated level to `to` at the last.
int ramp(int level, int from, int to) {
    return from + (to - from) * (level - kFirstGenerated) / (kLevelCount - kFirstGenerated);
}

// Past its first level a special grows from a trickle to its full share.
int share(int level, int since, int from, int to) { return level <= since ? 0 : ramp(level, from, to); }

LevelPlan showcase(Special special) {
    LevelPlan plan;
    plan.showcase = special;
    plan.dragonShallowest = 3;
    plan.dragonDeepest = 3;
    return plan;
}
}  // namespace

LevelPlan planFor(int level) {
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
    // Every tenth level is a small peak: a taller board, and up to level 100 one more dragon.
    // Peaks and deep dragons stay modest so that no level stands far above its neighbours.
    const bool peak = level % 10 == 0;
    LevelPlan plan;
    plan.rows = ramp(level, 8, 36) + (peak ? 2 : 0);
    plan.colours = level < 10 ? 4 : level < 30 ? 5 : 6;
    plan.dragons = std::min(4, 1 + (level >= 15) + (level >= 45) + (level >= 100) + (peak && level < 100));
    plan.dragonDeepest = std::min(plan.rows - 2, ramp(level, 2, 14) + (peak ? 1 : 0));
    // A narrow band of depths keeps neighbouring levels alike.
    plan.dragonShallowest = std::max(2, plan.dragonDeepest - 3);
    plan.clusterPercent = ramp(level, 60, 36);
    plan.glassPercent = share(level, kGlassLevel, 3, 10);
    plan.eggPercent = share(level, kEggLevel, 2, 5);
    plan.stonePercent = share(level, kStoneLevel, 2, 7);
    plan.magicCount = level <= kMagicLevel ? 0 : ramp(level, 1, 4);
    return plan;
}

}  // namespace levelgen
