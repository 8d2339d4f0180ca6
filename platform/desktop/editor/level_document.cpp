/*
 * Keeps the parsed levels in a vector and looks them up by a linear search for their number, so
 * file order survives edits.
 */
#include "platform/desktop/editor/level_document.h"

#include <algorithm>
#include <limits>

#include "rules/level_file.h"

namespace desktop {

bool LevelDocument::load(const std::string& path, std::string& error) {
    auto levels = rules::LevelFile::read(path, error);
    if (!levels) return false;
    path_ = path;
    // Path and levels change only after a successful read.
    levels_ = std::move(*levels);
    return true;
}

std::string LevelDocument::text() const { return rules::LevelFile::text(levels_); }

std::optional<std::size_t> LevelDocument::indexOf(int number) const {
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (rules::levelNumber(levels_[i]) == number) return i;
    return std::nullopt;
}

// The pointer leads into levels_, so it must not be kept across load(), put() or remove().
const rules::LevelRecord* LevelDocument::find(int number) const {
    auto index = indexOf(number);
    return index ? &levels_[*index] : nullptr;
}

// The record's own id must already equal `number`; it is not set here, and a later find() goes by
// the record.
void LevelDocument::put(int number, const rules::LevelRecord& level) {
    if (auto index = indexOf(number))
        levels_[*index] = level;
    else
        levels_.push_back(level);
}

void LevelDocument::remove(int number) {
    if (auto index = indexOf(number)) levels_.erase(levels_.begin() + static_cast<std::ptrdiff_t>(*index));
}

// Gaps are not filled: levels 1, 2 and 7 give 8, and an empty document gives 1.
std::optional<int> LevelDocument::nextNumber() const {
    int highest = 0;
    for (const rules::LevelRecord& level : levels_)
        highest = std::max(highest, rules::levelNumber(level).value_or(0));
    if (highest == std::numeric_limits<int>::max()) return std::nullopt;
    return highest + 1;
}

}  // namespace desktop
