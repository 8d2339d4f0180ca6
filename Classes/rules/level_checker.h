#pragma once

#include <string>
#include <vector>

#include "rules/level_record.h"

namespace rules {

// Finds what the game cannot read safely or cannot win, one line per fault.
class LevelChecker {
public:
    static std::vector<std::string> check(const std::vector<LevelRecord>& levels);
    // position counts level elements from 1 and names a level that has no usable id.
    static std::vector<std::string> checkLevel(const LevelRecord& level, int position);

private:
    static void checkAttributes(const LevelRecord& level, const std::string& name,
                                std::vector<std::string>& faults);
    static bool checkRows(const LevelRecord& level, const std::string& name,
                          std::vector<std::string>& faults);
    static void checkDragons(const LevelRecord& level, bool rowsValid, const std::string& name,
                             std::vector<std::string>& faults);
};

}  // namespace rules
