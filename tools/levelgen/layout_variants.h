#pragma once

#include <array>
#include <cstdint>

#include "level_plan.h"

namespace levelgen {

// Which of the generator's layouts each level uses (0 to kLayoutChoices - 1). Layouts of one plan
// differ a lot in how often a person wins them; scripts/tune-levels.sh plays each level's
// choices with the human-paced player and picks the one nearest the difficulty curve.
inline constexpr int kLayoutChoices = 8;
inline constexpr std::array<std::uint8_t, kLevelCount + 1> kLayoutVariants{
    0, 0, 0, 0, 0, 4, 6, 1, 0, 1, 2, 7, 7, 2, 6, 1, 7, 3, 2, 0, 6, 7, 0, 6, 7, 6, 0, 6, 0, 1, 1, 1, 4, 2,
    5, 4, 5, 7, 4, 5, 6, 4, 5, 6, 7, 4, 1, 1, 6, 5, 3, 1, 5, 0, 6, 2, 1, 4, 7, 3, 1, 0, 2, 1, 2, 4, 5, 0,
    0, 4, 2, 7, 4, 6, 2, 0, 0, 1, 2, 0, 7, 7, 6, 3, 1, 4, 2, 4, 0, 6, 5, 4, 7, 0, 6, 6, 1, 1, 6, 2, 5, 0,
    5, 7, 0, 0, 7, 3, 5, 3, 1, 6, 5, 2, 6, 4, 4, 0, 4, 0, 4, 2, 6, 1, 5, 6, 4, 6, 2, 7, 5, 7, 1, 0, 0, 5,
    4, 1, 5, 0, 7, 3, 1, 3, 0, 5, 5, 0, 5, 4, 4, 1, 7, 6, 3, 7, 3, 2, 6, 1, 2, 3, 6, 4, 3, 2, 6, 1, 5, 1,
    3, 4, 4, 7, 3, 2, 7, 7, 7, 6, 2, 5, 4, 2, 7, 0, 4, 7, 0, 0, 0, 2, 4, 2, 4, 6, 5, 7, 6, 3, 2};

}  // namespace levelgen
