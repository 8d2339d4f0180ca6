/*
 * Turns `edit` lines into changes of an editor session and writes its state as JSON for the
 * `editor` dump. The first word picks a handler from a table; the handler checks the word count,
 * the editor's state and the number ranges, then calls the session or the level check. A bad line
 * fails with a reason, while outcomes such as a refused save go into the status that the dump
 * shows. The command and the dump share one Editing. A screen put on the stage works on that same
 * session and check and reports back through callbacks.
 */
#include "platform/desktop/editor/editor_driver.h"

#include <climits>
#include <map>
#include <memory>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "platform/app_entry.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/editor/edited_file.h"
#include "platform/desktop/editor/editor_layer.h"
#include "platform/desktop/editor/editor_session.h"
#include "platform/desktop/editor/level_check.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/level_file.h"

namespace desktop {
namespace {

// What the driver's editor holds between lines.
struct Editing {
    // Read by the first open and named in the status after a save.
    std::string path;
    EditorSession session;
    // Set by the first open that succeeds. Until then the dump writes null and needsLevel refuses.
    bool loaded = false;
    std::string status;
    // The last finished check's results, emptied when another check starts.
    std::vector<CheckFigures> figures;
    // Declared after the figures its callback fills, so it is destroyed before them.
    LevelCheck check;
    // Closing with unsaved changes waits for an answer.
    bool asking = false;
    bool closed = false;
};

using Action = bool (*)(Editing& editing, CommandArgs& args);

// Closed is tested first, so a closed editor says so instead of asking for a level.
bool needsLevel(Editing& editing, CommandArgs& args) {
    if (editing.closed) return args.fail("the editor is closed");
    return editing.loaded || args.fail("open a level first: edit open LEVEL");
}

// The editor's screen, when `edit show` put it on the stage.
EditorLayer* shownLayer() {
    // Null when no scene runs or the running one has no editor screen. The scene can change
    // between lines, so callers look the layer up afresh instead of keeping the pointer.
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? dynamic_cast<EditorLayer*>(scene->findByName(EditorLayer::kNodeName)) : nullptr;
}

// Shared by the close action and the screen's closed callback, so both ways of closing leave the
// same state in the dump.
void markClosed(Editing& editing) {
    editing.asking = false;
    editing.closed = true;
    editing.status = "closed";
}

// The count includes the action word itself: `edit open 5` has two words, open and 5.
bool wantArgs(CommandArgs& args, std::size_t count, const char* usage) {
    return args.size() == count || args.fail(std::string("usage: edit ") + usage);
}

bool open(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 2, "open LEVEL")) return false;
    auto level = args.integer(1, "LEVEL", 1, INT_MAX);
    if (!level) return false;
    std::string error;
    // The first open reads the file; later ones switch level within the loaded session. A failed
    // first open leaves loaded false, so the next try reads the file again.
    const bool ok = editing.loaded ? editing.session.open(static_cast<int>(*level), error)
                                   : editing.session.load(editing.path, static_cast<int>(*level), error);
    if (!ok) return args.fail(error);
    editing.loaded = true;
    editing.status = "level " + std::to_string(*level);
    return true;
}

// edit paint ROW COL CODE, rows and columns from 0 at the top left.
bool paint(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 4, "paint ROW COL CODE") || !needsLevel(editing, args)) return false;
    auto row = args.integer(1, "ROW", 0, editing.session.rowCount() - 1);
    // Each number is parsed only when the one before it was good, so testing code alone covers the
    // three. A bad ROW leaves col empty, which leaves code empty too.
    auto col = row ? args.integer(2, "COL", 0, EditorSession::kColumns - 1) : std::nullopt;
    auto code = col ? args.integer(3, "CODE", 0, rules::kLastMagic) : std::nullopt;
    if (!code) return false;
    // A code can be within the range above and still be refused by the session, which the message
    // then names.
    if (!editing.session.paint(static_cast<int>(*row), static_cast<int>(*col), static_cast<int>(*code)))
        return args.fail("a level file holds no bubble " + std::to_string(*code));
    return true;
}

bool rows(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 2, "rows N") || !needsLevel(editing, args)) return false;
    auto count = args.integer(1, "N", 1, EditorSession::kMaxRows);
    // An empty count stops the expression before it is dereferenced.
    return count && editing.session.setRowCount(static_cast<int>(*count));
}

const char* const kRowRange = "a level has 1 to 99 rows";

bool insertRow(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 2, "insert ROW") || !needsLevel(editing, args)) return false;
    // Inserting may also name the row just past the last, to append. With 14 rows, insert takes 0
    // to 14 and remove takes 0 to 13. A refusal by the session itself is answered with kRowRange.
    auto row = args.integer(1, "ROW", 0, editing.session.rowCount());
    return row && (editing.session.insertRow(static_cast<int>(*row)) || args.fail(kRowRange));
}

bool removeRow(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 2, "remove ROW") || !needsLevel(editing, args)) return false;
    auto row = args.integer(1, "ROW", 0, editing.session.rowCount() - 1);
    return row && (editing.session.removeRow(static_cast<int>(*row)) || args.fail(kRowRange));
}

bool balls(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 2, "balls N") || !needsLevel(editing, args)) return false;
    auto count = args.integer(1, "N", 1, INT_MAX);
    return count && editing.session.setBalls(static_cast<int>(*count));
}

bool undo(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 1, "undo") || !needsLevel(editing, args)) return false;
    // Having nothing to undo is an outcome and not a bad line, so the action still succeeds and
    // only the status tells.
    editing.status = editing.session.undo() ? "undone" : "nothing to undo";
    return true;
}

bool redo(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 1, "redo") || !needsLevel(editing, args)) return false;
    editing.status = editing.session.redo() ? "redone" : "nothing to redo";
    return true;
}

bool addLevel(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 1, "new") || !needsLevel(editing, args)) return false;
    std::string error;
    return editing.session.addLevel(error) || args.fail(error);
}

bool copyLevel(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 1, "copy") || !needsLevel(editing, args)) return false;
    std::string error;
    return editing.session.copyLevel(error) || args.fail(error);
}

// A refused save is an answer, not a bad line: the reason goes to the dump. The
// game then reads what was saved.
bool save(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 1, "save") || !needsLevel(editing, args)) return false;
    std::string error;
    const bool saved =
        editing.session.save(error) && installLevelText(editing.session.document().text(), error);
    editing.status = saved ? "saved " + editing.path : error;
    return true;
}

bool check(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 2, "check SEEDS") || !needsLevel(editing, args)) return false;
    auto seeds = args.integer(1, "SEEDS", 1, 100);
    if (!seeds) return false;
    std::string error;
    // The callback keeps this plain pointer after the action returns, so the Editing must not move
    // or go away while a check can still report. The shared pointer made in addEditorEntries keeps
    // its address fixed.
    Editing* target = &editing;
    const bool started = editing.check.start(
        editing.session.document().text(), editing.session.level(), static_cast<int>(*seeds),
        [target](const std::vector<CheckFigures>& figures) { target->figures = figures; }, error);
    if (!started) return args.fail(error);
    // Cleared only once the new check has started: a refused one keeps the earlier figures.
    editing.figures.clear();
    return true;
}

// The window's screen on the driver's editor; what its buttons do is what the window does.
bool show(Editing& editing, CommandArgs& args) {
    if (!wantArgs(args, 1, "show") || !needsLevel(editing, args)) return false;
    if (!application()) return args.fail("launch the game first");
    Editing* target = &editing;
    // Filled by position, in the order play, closed, said of EditorLayer::Callbacks. A play that
    // cannot start leaves its reason in the status, and said copies the screen's status lines
    // there too.
    EditorLayer::Callbacks callbacks{[target] {
                                         std::string error;
                                         if (!playEditedLevel(target->session, error)) target->status = error;
                                     },
                                     [target] { markClosed(*target); },
                                     [target](const std::string& text) { target->status = text; }};
    // The screen borrows the session and the check, so later `edit` lines and clicks on the screen
    // act on the same level.
    engine::Director::instance().replaceScene(
        EditorLayer::createScene(editing.session, editing.check, std::move(callbacks)));
    return true;
}

// Matches the whole word in lower case; other text gives nullopt, which close turns into a failed
// line.
std::optional<EditorSession::CloseAnswer> closeAnswer(const std::string& word) {
    using Answer = EditorSession::CloseAnswer;
    if (word == "save") return Answer::Save;
    if (word == "discard") return Answer::Discard;
    if (word == "cancel") return Answer::Cancel;
    return std::nullopt;
}

// With a screen, its layer decides: it shows its prompt, or with nothing unsaved calls back into
// markClosed. Without one, a clean session closes at once and a changed one sets asking until an
// answer comes.
void askToClose(Editing& editing) {
    EditorLayer* layer = shownLayer();
    if (layer)
        layer->askToClose();
    else if (!editing.session.isDirty())
        markClosed(editing);
    else
        editing.asking = true;
    // Skipped when the editor has just closed, so the status "closed" is kept.
    if (editing.asking || (layer && layer->isAsking()))
        editing.status = "unsaved changes: edit close save, discard or cancel";
}

void answerClose(Editing& editing, EditorSession::CloseAnswer answer) {
    // An open prompt takes the answer as if clicked, and the outcome comes back through the
    // callbacks given in show. Otherwise the session is asked directly, even if no question came
    // first, so `edit close discard` works as a single line.
    if (EditorLayer* layer = shownLayer(); layer && layer->isAsking()) {
        layer->answerClose(answer);
        return;
    }
    std::string error;
    editing.asking = false;
    // A refusal that carries no reason reads "still open"; one with a reason shows that reason.
    if (editing.session.mayClose(answer, error))
        markClosed(editing);
    else
        editing.status = error.empty() ? "still open" : error;
}

// What closing the window does; with unsaved changes it asks, and a second line answers.
bool close(Editing& editing, CommandArgs& args) {
    // Either one or two words are valid here, so the exact count of wantArgs does not fit.
    if (args.size() > 2) return args.fail("usage: edit close [save|discard|cancel]");
    if (!needsLevel(editing, args)) return false;
    if (args.size() == 1) {
        askToClose(editing);
        return true;
    }
    auto answer = closeAnswer(args[1]);
    if (!answer) return args.fail("the answer must be save, discard or cancel, not \"" + args[1] + "\"");
    answerClose(editing, *answer);
    return true;
}

// Built on the first call and kept. The key is the word typed after `edit`, which may differ from
// the function's name, as with "new" and addLevel.
const std::map<std::string, Action>& actions() {
    static const std::map<std::string, Action> table = {
        {"open", open},   {"paint", paint}, {"rows", rows}, {"insert", insertRow}, {"remove", removeRow},
        {"balls", balls}, {"undo", undo},   {"redo", redo}, {"new", addLevel},     {"copy", copyLevel},
        {"save", save},   {"check", check}, {"show", show}, {"close", close}};
    return table;
}

// Writes its own key, so the caller must have an object open. No figures give an empty array, and
// a player without an error gets null in place of an empty string.
void writeFigures(JsonWriter& out, const std::vector<CheckFigures>& figures) {
    out.Key("check");
    out.StartArray();
    for (const CheckFigures& f : figures) {
        out.StartObject();
        out.Key("player");
        out.String(f.player.c_str());
        out.Key("games");
        out.Int(f.games);
        out.Key("wins");
        out.Int(f.wins);
        out.Key("shots");
        writeRounded(out, static_cast<float>(f.meanShots));
        out.Key("lowestEdge");
        writeRounded(out, static_cast<float>(f.lowestEdge));
        out.Key("error");
        if (f.error.empty())
            out.Null();
        else
            out.String(f.error.c_str());
        out.EndObject();
    }
    out.EndArray();
}

// Before a level is loaded the value is null; after that it is an object, also once the editor is
// closed.
void dumpEditor(const Editing& editing, JsonWriter& out) {
    out.Key("editor");
    if (!editing.loaded) {
        out.Null();
        return;
    }
    const EditorSession& session = editing.session;
    out.StartObject();
    out.Key("level");
    out.Int(session.level());
    out.Key("balls");
    out.Int(session.balls());
    out.Key("rows");
    out.StartArray();
    for (const std::string& row : session.record().rows) out.String(row.c_str());
    out.EndArray();
    out.Key("levels");
    out.Int(static_cast<int>(session.document().levels().size()));
    out.Key("dirty");
    out.Bool(session.isDirty());
    out.Key("canUndo");
    out.Bool(session.canUndo());
    out.Key("canRedo");
    out.Bool(session.canRedo());
    out.Key("asking");
    // Two places can hold the open question: the driver's flag when no screen is shown, and the
    // prompt when one is.
    out.Bool(editing.asking || (shownLayer() && shownLayer()->isAsking()));
    out.Key("closed");
    out.Bool(editing.closed);
    out.Key("checking");
    out.Bool(editing.check.isRunning());
    writeFigures(out, editing.figures);
    out.Key("status");
    out.String(editing.status.c_str());
    out.EndObject();
}

}  // namespace

// Both lambdas hold the shared pointer, so the Editing lives as long as either of them is
// registered.
void addEditorEntries(Driver& driver, const LaunchOptions& options) {
    auto editing = std::make_shared<Editing>();
    editing->path = editedLevelFile(options);
    driver.addCommand("edit", {"ACTION ARGS...", 1, 4, false, [editing](CommandArgs& args) {
                                   auto action = actions().find(args[0]);
                                   if (action == actions().end())
                                       return args.fail("the editor has no action \"" + args[0] + "\"");
                                   return action->second(*editing, args);
                               }});
    driver.addDump("editor", [editing](JsonWriter& out) { dumpEditor(*editing, out); });
}

}  // namespace desktop
