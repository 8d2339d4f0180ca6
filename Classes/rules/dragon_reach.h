#pragma once

#include <string>
#include <vector>

#include "rules/board_geometry.h"

namespace rules {

// Trapped dragons that no shot can ever get at: every way in from below is a blue stone.
class DragonReach {
public:
    // Rows must already have passed the level check.
    static std::vector<CellIndex> walledIn(const std::vector<std::string>& rows);
};

}  // namespace rules
