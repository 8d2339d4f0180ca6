#pragma once

#include <array>
#include <cstdint>

#include "level_plan.h"

namespace levelgen {

// Which of the generator's layouts each level uses (0 to kLayoutChoices - 1). Layouts of one plan
// differ a lot in how often a person wins them; scripts/tune-levels.sh plays each level's
// choices with the human-paced player and picks the one nearest the difficulty curve.
inline constexpr int kLayoutChoices = 4;
inline constexpr std::array<std::uint8_t, kLevelCount + 1> kLayoutVariants{
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 2, 1, 2, 0, 3, 1, 3, 0, 3, 3, 3, 3, 1, 2, 3, 3, 0, 0, 2, 1, 2, 2,
    3, 2, 3, 3, 1, 3, 2, 0, 3, 2, 0, 1, 1, 1, 3, 2, 3, 0, 1, 0, 3, 2, 1, 0, 3, 3, 1, 0, 2, 1, 2, 0, 3, 0,
    0, 3, 2, 1, 0, 1, 2, 0, 0, 1, 2, 0, 3, 0, 3, 3, 1, 0, 2, 2, 0, 3, 0, 2, 1, 0, 2, 0, 1, 1, 2, 2, 1, 0,
    0, 3, 0, 0, 0, 3, 2, 3, 1, 3, 1, 2, 3, 0, 1, 0, 0, 0, 2, 2, 3, 1, 1, 0, 1, 2, 2, 0, 2, 3, 1, 0, 0, 2,
    2, 1, 3, 0, 1, 3, 1, 3, 0, 3, 3, 0, 2, 0, 2, 1, 3, 0, 3, 3, 3, 2, 0, 1, 2, 3, 2, 3, 3, 2, 1, 1, 0, 1,
    3, 2, 1, 1, 3, 2, 0, 0, 0, 1, 2, 3, 2, 2, 3, 0, 3, 2, 0, 0, 0, 2, 1, 2, 0, 3, 0, 0, 0, 3, 2};

}  // namespace levelgen
