#pragma once

#include <optional>
#include <vector>

#include "rules/level_record.h"

namespace desktop {

// Undo and redo for the editor: each step remembers one level as it was
// before the change (none: the level did not exist yet).
class EditHistory {
public:
    struct Step {
        int level = 0;
        std::optional<rules::LevelRecord> record;
        // The level shown before a new one was made; shown again when that is undone.
        int from = 0;
    };

    // A new change drops whatever could have been redone.
    void record(Step before);
    // The step to restore; `now` is the same level as it is, kept for redo.
    std::optional<Step> undo(Step now);
    std::optional<Step> redo(Step now);
    // The level the next undo or redo would change.
    std::optional<int> undoLevel() const;
    std::optional<int> redoLevel() const;

private:
    static constexpr std::size_t kDepth = 500;

    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

}  // namespace desktop
