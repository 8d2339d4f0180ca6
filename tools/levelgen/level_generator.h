#pragma once

#include <vector>

#include "level_plan.h"
#include "level_record.h"

namespace levelgen {

// All the levels of the game, the same on every run.
class LevelGenerator {
public:
    static std::vector<LevelRecord> levels();
};

}  // namespace levelgen
