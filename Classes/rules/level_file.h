#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/level_record.h"

namespace rules {

// The level file on disk: root element, level elements, row elements.
class LevelFile {
public:
    // None when the file cannot be read or parsed; error then says why.
    static std::optional<std::vector<LevelRecord>> read(const std::string& path, std::string& error);
    static bool write(const std::string& path, const std::vector<LevelRecord>& levels, std::string& error);
    static std::string text(const std::vector<LevelRecord>& levels);
};

}  // namespace rules
