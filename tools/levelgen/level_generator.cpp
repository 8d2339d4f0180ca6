/*
 * Produces the record of each level in order, with its attributes and rows. Tutorial levels take
 * fixed rows; the others are built from their plan with a seed made from level and variant, which
 * is why every run gives the same result.
 */
#include "level_generator.h"

#include <cstdint>
#include <string>

#include "layout_builder.h"
#include "layout_variants.h"
#include "tutorial_levels.h"

namespace levelgen {

namespace {
// The ball count is never counted down and the decimal is not read; both keep the game's defaults.
constexpr const char* kBallCount = "99";
constexpr const char* kRatio = "0.9";

std::uint32_t seedFor(int level, int variant) {
    // Unsigned arithmetic wraps around, so large products are well defined. Other constants would
    // give every generated level a new layout.
    return 0x5EEDu + 2654435761u * static_cast<std::uint32_t>(level) +
           0x9E3779B9u * static_cast<std::uint32_t>(variant);
}

std::vector<std::string> rowsFor(int level, std::optional<int> variant) {
    if (level <= kTutorialLevels) return TutorialLevels::rows(level);
    // The table is indexed by level number, so its entry 0 is never read.
    return LayoutBuilder(planFor(level), seedFor(level, variant.value_or(kLayoutVariants[level]))).build();
}
}  // namespace

std::vector<LevelRecord> LevelGenerator::levels(std::optional<int> variant) {
    std::vector<LevelRecord> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        levels.push_back({{{kAttributeNames[kIdAttribute], std::to_string(level)},
                           {kAttributeNames[kBallsAttribute], kBallCount},
                           {kAttributeNames[kRatioAttribute], kRatio}},
                          rowsFor(level, variant)});
    }
    return levels;
}

}  // namespace levelgen
