/*
 * Keeps two stacks of level snapshots with the newest at the back. Undo and redo are the same move
 * in opposite directions: one stack gives up its top, and the caller's current state goes onto the
 * other.
 */
#include "platform/desktop/editor/edit_history.h"

namespace desktop {
namespace {

std::optional<EditHistory::Step> move(std::vector<EditHistory::Step>& from,
                                      std::vector<EditHistory::Step>& to, EditHistory::Step now) {
    // With nothing to restore, `now` is dropped and both stacks stay as they were.
    if (from.empty()) return std::nullopt;
    EditHistory::Step step = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(now));
    return step;
}

std::optional<int> topLevel(const std::vector<EditHistory::Step>& steps) {
    if (steps.empty()) return std::nullopt;
    return steps.back().level;
}

}  // namespace

void EditHistory::record(Step before) {
    redo_.clear();
    undo_.push_back(std::move(before));
    // Past kDepth steps the oldest one is forgotten.
    if (undo_.size() > kDepth) undo_.erase(undo_.begin());
}

std::optional<EditHistory::Step> EditHistory::undo(Step now) { return move(undo_, redo_, std::move(now)); }

std::optional<EditHistory::Step> EditHistory::redo(Step now) { return move(redo_, undo_, std::move(now)); }

std::optional<int> EditHistory::undoLevel() const { return topLevel(undo_); }

std::optional<int> EditHistory::redoLevel() const { return topLevel(redo_); }

}  // namespace desktop
