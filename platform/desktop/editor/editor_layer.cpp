/*
 * Builds the editor's screen over a borrowed session and check, and turns clicks and window input
 * into session calls. Init measures two arrangements, takes the one that fits the window at the
 * larger scale, and places the parts in one scaled panel with the close prompt beside it in the
 * tree. Edits go to the session, after which changed redraws the board and rewrites the header, so
 * the views follow the session. Outcomes go to the status line and to an optional watcher. Check
 * results arrive later through a callback that copes with a screen already gone.
 */
#include "platform/desktop/editor/editor_layer.h"

#include <algorithm>
#include <limits>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/editor/board_view.h"
#include "platform/desktop/editor/close_prompt.h"
#include "platform/desktop/editor/editor_button.h"
#include "platform/desktop/editor/editor_session.h"
#include "platform/desktop/editor/level_check.h"
#include "platform/desktop/editor/palette_view.h"

namespace desktop {
namespace {

constexpr float kMargin = 20;
constexpr float kHeaderHeight = 50;
// The status line and the check's two lines under the board.
constexpr float kLinesHeight = 130;
constexpr float kButtonGap = 10;
// Each player plays the level with this many seeds.
constexpr int kCheckSeeds = 5;
constexpr int kBallStep = 1;

engine::Size boardSize() { return {rules::kBoardWidth, BoardView::kHeight}; }

// Rounds the row count up so a part-filled row has its place: 11 entries at 10 per row give (11 +
// 9) / 10 = 2 rows.
engine::Size paletteSize(int perRow) {
    const int rows = (PaletteView::entryCount() + perRow - 1) / perRow;
    return {static_cast<float>(perRow) * PaletteView::kCell, static_cast<float>(rows) * PaletteView::kCell};
}

// Gaps lie only between buttons, so the last one is taken off again. Fifteen buttons in two
// columns need 8 rows: 2 * 160 - 10 = 310 wide and 8 * 62 - 10 = 486 high.
engine::Size buttonsSize(int count, int columns) {
    const int rows = (count + columns - 1) / columns;
    return {static_cast<float>(columns) * (EditorButton::kWidth + kButtonGap) - kButtonGap,
            static_cast<float>(rows) * (EditorButton::kHeight + kButtonGap) - kButtonGap};
}

// The tighter direction decides: 1000 by 500 in a window of 1500 by 1000 gives min(1.5, 2) = 1.5.
float scaleToFit(engine::Size size, engine::Size visible) {
    return std::min(visible.width / size.width, visible.height / size.height);
}

}  // namespace

// The palette and buttons beside the board (a wide window) or under it (a tall one).
struct EditorLayer::Arrangement {
    bool beside;
    int palettePerRow;
    int buttonColumns;
    // Measured before scaling, margins included.
    engine::Size size;
};

// Adds up the space layOut will use, so a change to the placing there must be matched here. Beside
// the board, the tools share its height and the larger one counts; under it, the heights add up.
EditorLayer::Arrangement EditorLayer::arrangement(bool beside, int buttons) {
    const engine::Size board = boardSize();
    const int perRow = beside ? 3 : 10;
    const int columns = beside ? 2 : 6;
    const engine::Size palette = paletteSize(perRow), table = buttonsSize(buttons, columns);
    const float tools = palette.height + kMargin + table.height;
    if (beside)
        return {true,
                perRow,
                columns,
                {3 * kMargin + board.width + std::max(palette.width, table.width),
                 2 * kMargin + kHeaderHeight + std::max(board.height + kLinesHeight, tools)}};
    return {false,
            perRow,
            columns,
            {2 * kMargin + std::max({board.width, palette.width, table.width}),
             3 * kMargin + kHeaderHeight + board.height + kLinesHeight + tools}};
}

// The layer keeps pointers to the session and the check, so both must outlive the scene.
engine::Scene* EditorLayer::createScene(EditorSession& session, LevelCheck& check, Callbacks callbacks) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::makeObject<EditorLayer>(session, check, std::move(callbacks)));
    return scene;
}

// The order matters: the session is stored before layOut makes the board from it, the panel exists
// before parts are added to it, and changed comes last because it uses the board and the header.
bool EditorLayer::init(EditorSession& session, LevelCheck& check, Callbacks callbacks) {
    session_ = &session;
    check_ = &check;
    callbacks_ = std::move(callbacks);
    setName(kNodeName);
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.visibleSize();
    setPosition(director.visibleOrigin());
    addChild(engine::ColorLayer::create({16, 20, 30, 255}, visible.width, visible.height));
    const std::vector<Button> buttons = buttonTable();
    const Arrangement beside = arrangement(true, static_cast<int>(buttons.size()));
    const Arrangement under = arrangement(false, static_cast<int>(buttons.size()));
    // Equal scales choose the tools beside the board.
    const Arrangement& chosen =
        scaleToFit(beside.size, visible) >= scaleToFit(under.size, visible) ? beside : under;
    const float scale = scaleToFit(chosen.size, visible);
    panel_ = engine::Node::create();
    panel_->setContentSize(chosen.size);
    panel_->setScale(scale);
    // Half of the space left over after scaling goes on each side, which centres the panel.
    panel_->setPosition((visible.width - chosen.size.width * scale) / 2,
                        (visible.height - chosen.size.height * scale) / 2);
    addChild(panel_);
    layOut(chosen, buttons);
    addPrompt(scale, visible);
    changed();
    return true;
}

// Works downwards from the top edge, with y growing upwards, in the panel's unscaled units.
void EditorLayer::layOut(const Arrangement& arrangement, const std::vector<Button>& buttons) {
    const engine::Size size = arrangement.size;
    const float top = size.height - kMargin - kHeaderHeight;
    header_ = addLine(kMargin, top + kHeaderHeight / 2, 32);
    palette_ = PaletteView::create(arrangement.palettePerRow);
    // The board asks for the palette's choice at the time of the call, so a new choice needs no
    // message to the board.
    board_ = BoardView::create(
        *session_, [this] { return palette_->chosen(); }, [this] { changed(); });
    const float boardBottom = top - BoardView::kHeight;
    board_->setPosition(kMargin, boardBottom);
    panel_->addChild(board_);
    status_ = addLine(kMargin, boardBottom - 30, 26);
    // The two lines sit 70 and 104 below the board, within the 130 that kLinesHeight sets aside.
    for (int i = 0; i < 2; ++i) checkLines_.push_back(addLine(kMargin, boardBottom - 70 - 34.0f * i, 24));
    // Beside the board, the tools start level with its top, one margin to its right. Under it,
    // they start one margin below the text lines.
    const engine::Vec2 tools = arrangement.beside
                                   ? engine::Vec2{2 * kMargin + rules::kBoardWidth, top}
                                   : engine::Vec2{kMargin, boardBottom - kLinesHeight - kMargin};
    const float paletteBottom = tools.y - palette_->contentSize().height;
    palette_->setPosition(tools.x, paletteBottom);
    panel_->addChild(palette_);
    addButtons(buttons, {tools.x, paletteBottom - kMargin}, arrangement.buttonColumns);
}

// The prompt is a child of the layer and not of the panel, so it needs the panel's scale given to
// it and is centred by itself. It stays hidden until askToClose finds unsaved changes.
void EditorLayer::addPrompt(float scale, engine::Size visible) {
    prompt_ = ClosePrompt::create([this](EditorSession::CloseAnswer answer) { answerClose(answer); });
    prompt_->setScale(scale);
    prompt_->setPosition((visible.width - ClosePrompt::kWidth * scale) / 2,
                         (visible.height - ClosePrompt::kHeight * scale) / 2);
    prompt_->setVisible(false);
    addChild(prompt_);
}

// The anchor is the middle of the left edge, so y is the centre of the line and longer text grows
// to the right. The text starts as a space.
engine::Label* EditorLayer::addLine(float x, float y, float size) {
    auto* label = engine::Label::createTtf(" ", engine::kUiFont, size);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    panel_->addChild(label);
    return label;
}

// The order here is the order on screen, row by row, and the number of entries feeds the measuring
// in init. "Row +" passes the row count, which is one past the last row, so it appends; "Row -"
// names the last row.
std::vector<EditorLayer::Button> EditorLayer::buttonTable() {
    return {
        {"Undo", [this] { undo(); }},
        {"Redo", [this] { redo(); }},
        {"Row +", [this] { insertRow(session_->rowCount()); }},
        {"Row -", [this] { removeRow(session_->rowCount() - 1); }},
        {"Balls -", [this] { addBalls(-kBallStep); }},
        {"Balls +", [this] { addBalls(kBallStep); }},
        {"< Level", [this] { step(-1); }},
        {"Level >", [this] { step(1); }},
        {"New", [this] { addLevel(&EditorSession::addLevel); }},
        {"Copy", [this] { addLevel(&EditorSession::copyLevel); }},
        {"Up", [this] { scroll(-1); }},
        {"Down", [this] { scroll(1); }},
        {"Play", [this] { callbacks_.play(); }},
        {"Check", [this] { check(); }},
        {"Save", [this] { save(); }},
    };
}

// Takes the top left corner of the table, while a button is placed by its bottom edge, hence row +
// 1 heights. In two columns, button 7 gets column 1 and row 3: 160 to the right and 4 * 52 + 3 *
// 10 = 238 down.
void EditorLayer::addButtons(const std::vector<Button>& buttons, engine::Vec2 topLeft, int columns) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = EditorButton::create(buttons[i].first, buttons[i].second);
        const auto column = static_cast<float>(i % static_cast<std::size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<std::size_t>(columns));
        button->setPosition(topLeft.x + column * (EditorButton::kWidth + kButtonGap),
                            topLeft.y - (row + 1) * EditorButton::kHeight - row * kButtonGap);
        panel_->addChild(button);
    }
}

void EditorLayer::insertRow(int row) {
    session_->insertRow(row);
    changed();
}

void EditorLayer::removeRow(int row) {
    session_->removeRow(row);
    changed();
}

// The closed callback is the last thing done on the clean path, as the owner may react by leaving
// this screen.
void EditorLayer::askToClose() {
    if (!session_->isDirty()) {
        callbacks_.closed();
        return;
    }
    prompt_->setVisible(true);
}

bool EditorLayer::isAsking() const { return prompt_->visible(); }

// A refused save keeps the editor open and says why.
void EditorLayer::answerClose(EditorSession::CloseAnswer answer) {
    // The prompt goes away whatever the answer was, so isAsking is false before the callbacks run.
    // The closed callback comes last, after the final use of the layer's own parts.
    prompt_->setVisible(false);
    std::string error;
    const bool close = session_->mayClose(answer, error);
    if (!error.empty()) showStatus(error);
    changed();
    if (close) callbacks_.closed();
}

// Must follow each change to the session, the scroll position or the typed number, since the
// header is rebuilt from them. It may read "Level 12   30 balls   14 rows   from row 0   unsaved
// go to 4_".
void EditorLayer::changed() {
    board_->refresh();
    std::string text = "Level " + std::to_string(session_->level()) + "   " +
                       std::to_string(session_->balls()) + " balls   " +
                       std::to_string(session_->rowCount()) + " rows   from row " +
                       std::to_string(board_->firstRow()) + (session_->isDirty() ? "   unsaved" : "");
    if (!typed_.empty()) text += "   go to " + typed_ + "_";
    header_->setText(text);
}

// Uses the board's own stroke with code 0 in place of the palette's choice, so erasing runs
// through the same calls as painting.
bool EditorLayer::beginErase(engine::Vec2 world) { return board_->beginStroke(world, 0); }

void EditorLayer::continueErase(engine::Vec2 world) { board_->continueStroke(world); }

void EditorLayer::endErase() { board_->endStroke(); }

void EditorLayer::scroll(int rows) {
    board_->scroll(rows);
    changed();
}

void EditorLayer::undo() {
    showStatus(session_->undo() ? "undone" : "nothing to undo");
    changed();
}

void EditorLayer::redo() {
    showStatus(session_->redo() ? "redone" : "nothing to redo");
    changed();
}

// On failure the reason stands in the status line where the saved path would be.
void EditorLayer::save() {
    std::string error;
    showStatus(session_->save(error) ? "saved " + session_->document().path() : error);
    changed();
}

// The count stays within what an int holds.
void EditorLayer::addBalls(int by) {
    // Added as long long, because a count at the int limit plus one would overflow before the test
    // below could stop it.
    const long long balls = static_cast<long long>(session_->balls()) + by;
    if (balls <= std::numeric_limits<int>::max()) session_->setBalls(static_cast<int>(balls));
    changed();
}

// New and Copy differ only in the session method passed in, so they share the error report and the
// redraw.
void EditorLayer::addLevel(bool (EditorSession::*add)(std::string&)) {
    std::string error;
    if (!(session_->*add)(error)) showStatus(error);
    changed();
}

// A step the session refuses keeps the level, and the direction tells which end was reached.
void EditorLayer::step(int direction) {
    if (!session_->step(direction))
        showStatus(direction < 0 ? "this is the first level" : "this is the last level");
    changed();
}

// Expects 0 to 9. Further digits are dropped after six, so the largest number is 999999, which
// fits the int that openTyped converts to.
void EditorLayer::typeDigit(int digit) {
    if (typed_.size() < 6) typed_ += static_cast<char>('0' + digit);
    changed();
}

// Returns early on no digits, since std::stoi throws on an empty string. The digits are cleared
// even when the level cannot be opened, so typing starts afresh.
void EditorLayer::openTyped() {
    if (typed_.empty()) return;
    std::string error;
    if (!session_->open(std::stoi(typed_), error)) showStatus(error);
    typed_.clear();
    changed();
}

// An empty text is shown as a space, but the watcher gets the text as it was given.
void EditorLayer::showStatus(const std::string& text) {
    status_->setText(text.empty() ? " " : text);
    if (callbacks_.said) callbacks_.said(text);
}

void EditorLayer::check() {
    std::string error;
    // The check can finish after this screen is gone, so its callback holds a weak reference and
    // drops the figures when the layer no longer exists.
    engine::WeakRef<EditorLayer> self(this);
    const int level = session_->level();
    const bool started = check_->start(
        session_->document().text(), level, kCheckSeeds,
        [self](const std::vector<CheckFigures>& figures) {
            if (EditorLayer* layer = self.get()) layer->showCheck(figures);
        },
        error);
    // A refused start leaves the check lines as they were and puts the reason in the status line.
    if (!started) {
        showStatus(error);
        return;
    }
    checkLines_[0]->setText("checking level " + std::to_string(level) + " with " +
                            std::to_string(kCheckSeeds) + " seeds...");
    checkLines_[1]->setText(" ");
}

// Goes by the lines and not by the figures: a line without a figure is blanked, and figures beyond
// the second are not shown.
void EditorLayer::showCheck(const std::vector<CheckFigures>& figures) {
    for (std::size_t i = 0; i < checkLines_.size(); ++i)
        checkLines_[i]->setText(i < figures.size() ? LevelCheck::summary(figures[i]) : " ");
}

}  // namespace desktop
