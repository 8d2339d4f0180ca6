#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/level_record.h"

namespace desktop {

// Every level of one level file, in file order, as the editor holds them
// between reading and saving.
class LevelDocument {
public:
    // False with a reason when the file cannot be read or parsed.
    bool load(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }
    const std::vector<rules::LevelRecord>& levels() const { return levels_; }
    // What saving would write.
    std::string text() const;

    // The level the game would read for `number` (the first with that id), or null.
    const rules::LevelRecord* find(int number) const;
    // Replaces the level with that number, or adds it at the end.
    void put(int number, const rules::LevelRecord& level);
    void remove(int number);
    // One above the highest level number; none when the highest is the largest an int holds.
    std::optional<int> nextNumber() const;

private:
    std::optional<std::size_t> indexOf(int number) const;

    std::string path_;
    std::vector<rules::LevelRecord> levels_;
};

}  // namespace desktop
