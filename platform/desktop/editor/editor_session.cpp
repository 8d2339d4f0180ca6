/*
 * Edits one level at a time as a working copy, record_, of a level held in document_. An edit
 * checks its arguments, calls change() to put the old state in the history, alters record_ and
 * calls commit() to write it back to the document. change() reads the old state from the document,
 * so it has to run before commit(). Undo and redo swap whole level records through restore(), and
 * the file on disk is written only by save(), after validation.
 */
#include "platform/desktop/editor/editor_session.h"

#include <algorithm>
#include <limits>
#include <new>

#include "platform/desktop/editor/safe_file.h"
#include "rules/bubble_codes.h"
#include "rules/level_checker.h"

namespace desktop {
namespace {

const std::string kEmptyRow(EditorSession::kColumns, rules::characterOf(rules::kEmpty));

// The ball count and the unused decimal a new level starts with, as the generator writes them.
constexpr const char* kNewBalls = "30";
constexpr const char* kNewRatio = "0.9";

// Attributes are found by position, so a short list is grown first: index 2 on an empty record
// makes three entries. Entries grown on the way stay nameless until they are set themselves; a
// name already there is kept.
void setAttribute(rules::LevelRecord& record, int index, const std::string& value) {
    if (static_cast<int>(record.attributes.size()) <= index) record.attributes.resize(index + 1);
    rules::Attribute& attribute = record.attributes[index];
    if (attribute.name.empty()) attribute.name = rules::kAttributeNames[index];
    attribute.value = value;
}

rules::LevelRecord numbered(rules::LevelRecord record, int number) {
    setAttribute(record, rules::kIdAttribute, std::to_string(number));
    return record;
}

// Memory running out refuses the step with its reason; the file on disk stays as it was.
template <typename Step>
bool withinMemory(const Step& step, std::string& error, const char* refusal) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        error = refusal;
        return false;
    }
}

}  // namespace

const std::vector<int>& EditorSession::paletteCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> list;
        for (int code = rules::kFirstColor; code <= rules::kLastColor; ++code) list.push_back(code);
        for (int code = rules::kGlass; code <= rules::kLastMagic; ++code) list.push_back(code);
        return list;
    }();
    return codes;
}

bool EditorSession::load(const std::string& path, int level, std::string& error) {
    LevelDocument document;
    // Reading into a local document means a failed read or an empty file leaves the current
    // document, history and shown level untouched.
    if (!withinMemory([&] { return document.load(path, error); }, error,
                      "not enough memory to read the level file"))
        return false;
    if (document.levels().empty()) {
        error = path + " holds no level";
        return false;
    }
    document_ = std::move(document);
    // The old steps hold records of the previous document, and undoing one would put a foreign
    // level into this one.
    history_ = {};
    dirty_ = false;
    if (level > 0) return open(level, error);
    return open(rules::levelNumber(document_.levels().front()).value_or(1), error);
}

bool EditorSession::open(int level, std::string& error) {
    const rules::LevelRecord* found = document_.find(level);
    if (!found) {
        error = "level " + std::to_string(level) + " is not in " + document_.path();
        return false;
    }
    level_ = level;
    record_ = *found;
    return true;
}

// Neighbours go by place in the file, not by number: with levels 1, 5, 3 in that order, a step of
// 1 from level 5 shows level 3.
bool EditorSession::step(int direction) {
    const auto& levels = document_.levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (rules::levelNumber(levels[i]) != level_) continue;
        // Signed arithmetic lets a step back from index 0 become -1 and be refused, where an
        // unsigned index would wrap round.
        const std::ptrdiff_t next = static_cast<std::ptrdiff_t>(i) + direction;
        if (next < 0 || next >= static_cast<std::ptrdiff_t>(levels.size())) return false;
        auto number = rules::levelNumber(levels[static_cast<std::size_t>(next)]);
        std::string ignored;
        return number && open(*number, ignored);
    }
    return false;
}

bool EditorSession::addLevel(std::string& error) {
    rules::LevelRecord fresh;
    setAttribute(fresh, rules::kBallsAttribute, kNewBalls);
    setAttribute(fresh, rules::kRatioAttribute, kNewRatio);
    fresh.rows.push_back(kEmptyRow);
    return addAfterHighest(std::move(fresh), error);
}

bool EditorSession::copyLevel(std::string& error) { return addAfterHighest(record_, error); }

bool EditorSession::addAfterHighest(rules::LevelRecord record, std::string& error) {
    const std::optional<int> number = document_.nextNumber();
    if (!number) {
        error = "no level number is left after " + std::to_string(std::numeric_limits<int>::max());
        return false;
    }
    // The empty record says the level did not exist before, so undoing removes it. level_ still
    // names the level shown until now, which is where undo returns; this must therefore come
    // before the next line.
    history_.record({*number, std::nullopt, level_});
    level_ = *number;
    record_ = numbered(std::move(record), *number);
    commit();
    return true;
}

int EditorSession::code(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns) return rules::kEmpty;
    const std::string& text = record_.rows[row];
    // A row read from the file may be shorter than kColumns; its missing cells count as empty.
    return col < static_cast<int>(text.size()) ? rules::codeOf(text[col]) : rules::kEmpty;
}

// A missing or unreadable ball count reads as 0, which setBalls() never accepts, so setting any
// valid count then counts as a change.
int EditorSession::balls() const {
    if (record_.attributes.size() <= rules::kBallsAttribute) return 0;
    return rules::wholeNumber(record_.attributes[rules::kBallsAttribute].value).value_or(0);
}

void EditorSession::beginStroke() {
    stroke_ = true;
    strokeRecorded_ = false;
}

void EditorSession::endStroke() { stroke_ = false; }

bool EditorSession::paint(int row, int col, int code) {
    const auto& codes = paletteCodes();
    const bool known = code == rules::kEmpty || std::find(codes.begin(), codes.end(), code) != codes.end();
    if (!known || row < 0 || row >= rowCount() || col < 0 || col >= kColumns) return false;
    // A cell that already has the code is a success but no change: it adds no history step and
    // does not make the session dirty.
    if (this->code(row, col) == code) return true;
    change();
    std::string& text = record_.rows[row];
    // Pads a short row so that the column index is valid and the row is stored at full width.
    text.resize(kColumns, rules::characterOf(rules::kEmpty));
    text[col] = rules::characterOf(code);
    commit();
    return true;
}

bool EditorSession::setRowCount(int rows) {
    if (rows < 1 || rows > kMaxRows) return false;
    if (rows == rowCount()) return true;
    change();
    record_.rows.resize(rows, kEmptyRow);
    commit();
    return true;
}

bool EditorSession::insertRow(int row) {
    if (row < 0 || row > rowCount() || rowCount() >= kMaxRows) return false;
    change();
    // With row equal to rowCount() this inserts at the end, which is why the check above allows
    // that value.
    record_.rows.insert(record_.rows.begin() + row, kEmptyRow);
    commit();
    return true;
}

bool EditorSession::removeRow(int row) {
    if (row < 0 || row >= rowCount() || rowCount() <= 1) return false;
    change();
    record_.rows.erase(record_.rows.begin() + row);
    commit();
    return true;
}

bool EditorSession::setBalls(int balls) {
    if (balls < 1) return false;
    if (balls == this->balls()) return true;
    change();
    setAttribute(record_, rules::kBallsAttribute, std::to_string(balls));
    commit();
    return true;
}

// In a drag over five cells the first changed cell records the level and the other four return
// early, so one undo takes back the whole drag. Outside a stroke strokeRecorded_ becomes false and
// every change is recorded.
void EditorSession::change() {
    if (stroke_ && strokeRecorded_) return;
    history_.record(stateOf(level_));
    strokeRecorded_ = stroke_;
}

void EditorSession::commit() {
    document_.put(level_, record_);
    dirty_ = true;
}

EditHistory::Step EditorSession::stateOf(int level) const {
    const rules::LevelRecord* record = document_.find(level);
    return {level, record ? std::optional(*record) : std::nullopt};
}

bool EditorSession::undo() {
    auto level = history_.undoLevel();
    // The state handed over for redo is that of the level the step will change, which need not be
    // the one shown, and it is taken before restore() alters the document.
    return level && restore(history_.undo(stateOf(*level)));
}

bool EditorSession::redo() {
    auto level = history_.redoLevel();
    return level && restore(history_.redo(stateOf(*level)));
}

// The changed level is shown; when a new level is undone, the one shown before it.
bool EditorSession::restore(std::optional<EditHistory::Step> step) {
    if (!step) return false;
    // An undo in the middle of a drag ends the stroke, so that a later paint records a step of its
    // own.
    stroke_ = false;
    dirty_ = true;
    if (step->record) {
        document_.put(step->level, *step->record);
        level_ = step->level;
        record_ = *step->record;
        return true;
    }
    // Example: level 8 was added while level 3 was shown. Undoing it removes 8 and opens 3; if 3
    // cannot be found, the last level in the file is shown instead.
    document_.remove(step->level);
    std::string ignored;
    if (!open(step->from, ignored)) open(rules::levelNumber(document_.levels().back()).value_or(0), ignored);
    return true;
}

bool EditorSession::validate(std::string& reason) const {
    const std::vector<std::string> faults = rules::LevelChecker::check(document_.levels());
    if (faults.empty()) return true;
    reason = faults.front();
    // Three faults read as the first one followed by "(and 2 more)".
    if (faults.size() > 1) reason += " (and " + std::to_string(faults.size() - 1) + " more)";
    return false;
}

bool EditorSession::save(std::string& error) {
    if (!validate(error)) {
        error = "not saved: " + error;
        return false;
    }
    // The file text is built inside the guarded step as well, since it can be large enough to run
    // out of memory.
    if (!withinMemory([&] { return SafeFile::replace(document_.path(), document_.text(), error); }, error,
                      "not saved: not enough memory; the file is as it was"))
        return false;
    dirty_ = false;
    return true;
}

bool EditorSession::mayClose(CloseAnswer answer, std::string& error) {
    // Without unsaved changes every answer closes, even Cancel. With them, Save closes only if the
    // save succeeds, and Cancel does not close.
    if (!dirty_ || answer == CloseAnswer::Discard) return true;
    return answer == CloseAnswer::Save && save(error);
}

}  // namespace desktop
