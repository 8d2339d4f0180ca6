#pragma once

#include <optional>
#include <vector>

#include "level_plan.h"
#include "level_record.h"

namespace levelgen {

// All the levels of the game, the same on every run.
class LevelGenerator {
public:
    // `variant` makes every generated level use that layout instead of its chosen one (for tuning).
    static std::vector<LevelRecord> levels(std::optional<int> variant = std::nullopt);
};

}  // namespace levelgen
