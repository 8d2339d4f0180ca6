#pragma once

#include <string>
#include <vector>

#include "platform/desktop/editor/edit_history.h"
#include "platform/desktop/editor/level_document.h"
#include "rules/bubble_codes.h"

namespace desktop {

// What the editor works on: the level file in memory, the level shown, and
// the history of changes. The window and the driver both edit through it.
class EditorSession {
public:
    static constexpr int kColumns = rules::kRowLength;
    static constexpr int kMaxRows = rules::kMaxRows;

    // The codes a level file can hold, in palette order: the colours, glass,
    // the trapped dragon, the inert bubble, the blue stone, the egg and the
    // magic bubbles.
    static const std::vector<int>& paletteCodes();

    // Reads the file; false with a reason. Shows `level` (or the first level).
    bool load(const std::string& path, int level, std::string& error);
    const LevelDocument& document() const { return document_; }

    // Shows another level; false with a reason when the file lacks it.
    bool open(int level, std::string& error);
    // The level before or after the shown one in the file (direction -1 or 1); false at an end.
    bool step(int direction);
    // A new level after the highest, with one empty row, shown at once;
    // false with a reason when no number is left after the highest.
    bool addLevel(std::string& error);
    // A copy of the shown level after the highest, shown at once; false likewise.
    bool copyLevel(std::string& error);

    int level() const { return level_; }
    // The shown level's record; every edit keeps its rows ten cells wide.
    const rules::LevelRecord& record() const { return record_; }
    int rowCount() const { return static_cast<int>(record_.rows.size()); }
    // The code in a cell, 0 outside the rows.
    int code(int row, int col) const;
    int balls() const;

    // A drag paints many cells as one step of the history.
    void beginStroke();
    void endStroke();
    // False for a cell outside the rows or a code the palette lacks; code 0 erases.
    bool paint(int row, int col, int code);
    // Rows are added and taken away at the bottom, from 1 to kMaxRows.
    bool setRowCount(int rows);
    // An empty row goes in before `row` (at rowCount(): under the last), up to kMaxRows.
    bool insertRow(int row);
    // Takes `row` away; a level keeps one row at least.
    bool removeRow(int row);
    bool setBalls(int balls);

    bool undo();
    bool redo();
    bool canUndo() const { return history_.undoLevel().has_value(); }
    bool canRedo() const { return history_.redoLevel().has_value(); }

    // Every level passes the level check's file rules, or the first fault is the reason.
    bool validate(std::string& reason) const;
    // Validates, then replaces the file safely; false with the reason.
    bool save(std::string& error);
    bool isDirty() const { return dirty_; }

    enum class CloseAnswer { Save, Discard, Cancel };
    // What closing with unsaved changes was answered: true when the editor may
    // close. A refused save keeps it open with the reason.
    bool mayClose(CloseAnswer answer, std::string& error);

private:
    // Every change starts here: it puts the old state in the history (once a stroke).
    void change();
    void commit();
    bool restore(std::optional<EditHistory::Step> step);
    EditHistory::Step stateOf(int level) const;
    // Shows `record` as a new level after the highest.
    bool addAfterHighest(rules::LevelRecord record, std::string& error);

    LevelDocument document_;
    EditHistory history_;
    rules::LevelRecord record_;
    int level_ = 0;
    bool stroke_ = false;
    bool strokeRecorded_ = false;
    bool dirty_ = false;
};

}  // namespace desktop
