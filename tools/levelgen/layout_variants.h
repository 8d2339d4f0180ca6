#pragma once

#include <array>
#include <cstdint>

#include "level_plan.h"

namespace levelgen {

// Which of the generator's layouts each level uses (0 to kLayoutChoices - 1). Layouts of one plan
// differ a lot in how often a person wins them; scripts/tune-levels.sh plays each level's
// choices with the human-paced player and picks the one nearest the difficulty curve.
inline constexpr int kLayoutChoices = 24;
inline constexpr std::array<std::uint8_t, kLevelCount + 1> kLayoutVariants{
    0, 0, 0, 0, 0, 12, 16, 16, 9, 16, 20, 7, 18, 18, 17, 9,  7, 10, 8, 23, 0, 7, 19, 17, 18, 8, 11, 6,  9,
    1, 9, 1, 4, 2, 5,  4,  5,  7, 4,  5,  6, 4,  5,  6,  19, 4, 1,  1, 6,  5, 3, 1,  5,  0,  6, 2,  10, 4,
    7, 3, 1, 0, 2, 1,  2,  4,  5, 0,  0,  4, 2,  7,  4,  6,  2, 0,  0, 1,  2, 0, 7,  5,  6,  3, 1,  16, 2,
    4, 0, 6, 5, 4, 7,  0,  6,  6, 1,  1,  6, 19, 5,  0,  5,  7, 0,  0, 7,  3, 5, 3,  1,  16, 5, 2,  6,  4,
    4, 0, 4, 0, 4, 13, 6,  1,  5, 6,  4,  6, 2,  7,  5,  7,  1, 0,  0, 5,  4, 1, 5,  0,  7,  8, 1,  3,  0,
    5, 5, 0, 5, 4, 4,  1,  7,  6, 15, 7,  3, 2,  6,  1,  2,  3, 6,  4, 3,  2, 6, 1,  5,  1,  3, 20, 10, 7,
    3, 2, 7, 7, 7, 6,  2,  5,  4, 2,  7,  0, 4,  7,  0,  0,  0, 19, 4, 2,  4, 6, 5,  7,  6,  3, 2};

}  // namespace levelgen
