/*
 * Lays out the editor's screen and turns buttons, keys and strokes into calls on the session. An
 * edit takes one path whatever its source: the session changes, then changed() redraws the board
 * and rebuilds the header from the session's state. The layer keeps little of its own, mainly the
 * level number being typed, so it can be rebuilt over the same session when the user returns from
 * playing. A check is started here but reports through a callback, possibly after this layer is
 * gone.
 */
#include "platform/desktop/editor/editor_layer.h"

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/editor/board_view.h"
#include "platform/desktop/editor/editor_button.h"
#include "platform/desktop/editor/editor_session.h"
#include "platform/desktop/editor/level_check.h"
#include "platform/desktop/editor/palette_view.h"

namespace desktop {
namespace {

constexpr float kMargin = 20;
// Each player plays the level with this many seeds.
constexpr int kCheckSeeds = 5;
constexpr int kBallStep = 1;

}  // namespace

engine::Scene* EditorLayer::createScene(EditorSession& session, LevelCheck& check,
                                        std::function<void()> onPlay) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::makeObject<EditorLayer>(session, check, std::move(onPlay)));
    return scene;
}

bool EditorLayer::init(EditorSession& session, LevelCheck& check, std::function<void()> onPlay) {
    session_ = &session;
    check_ = &check;
    onPlay_ = std::move(onPlay);
    setName(kNodeName);
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    // Children are placed from the lower left corner of the visible area, so the sums below use
    // its size and leave `origin` out.
    setPosition(origin);
    addChild(engine::ColorLayer::create({16, 20, 30, 255}, visible.width, visible.height));
    const float top = visible.height - 70;
    header_ = addLine(kMargin, visible.height - 40, 32);
    // Made before the board, whose paint callback asks the palette for the chosen code at the time
    // of the stroke.
    palette_ = PaletteView::create();
    board_ = BoardView::create(
        session, [this] { return palette_->chosen(); }, [this] { changed(); });
    // The content size is unscaled, so the layout multiplies it by the board's scale to get the
    // space it takes on screen.
    const float boardHeight = board_->contentSize().height * BoardView::kScale;
    board_->setPosition(kMargin, top - boardHeight);
    addChild(board_);
    const float right = kMargin * 2 + board_->contentSize().width * BoardView::kScale;
    palette_->setPosition(right, top - palette_->contentSize().height);
    addChild(palette_);
    addButtons({right, top - palette_->contentSize().height - kMargin});
    status_ = addLine(kMargin, top - boardHeight - 40, 26);
    for (int i = 0; i < 2; ++i)
        checkLines_.push_back(addLine(kMargin, top - boardHeight - 80 - 34.0f * i, 24));
    // Must come after the board and the header exist, since it uses both; it fills in the first
    // picture and text.
    changed();
    return true;
}

engine::Label* EditorLayer::addLine(float x, float y, float size) {
    auto* label = engine::Label::createTtf(" ", engine::kUiFont, size);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    addChild(label);
    return label;
}

void EditorLayer::addButtons(engine::Vec2 topLeft) {
    const std::vector<std::pair<const char*, std::function<void()>>> buttons = {
        {"Undo", [this] { undo(); }},
        {"Redo", [this] { redo(); }},
        {"Row +",
         [this] {
             session_->setRowCount(session_->rowCount() + 1);
             changed();
         }},
        {"Row -",
         [this] {
             session_->setRowCount(session_->rowCount() - 1);
             changed();
         }},
        {"Balls -",
         [this] {
             session_->setBalls(session_->balls() - kBallStep);
             changed();
         }},
        {"Balls +",
         [this] {
             session_->setBalls(session_->balls() + kBallStep);
             changed();
         }},
        {"< Level", [this] { step(-1); }},
        {"Level >", [this] { step(1); }},
        {"New",
         [this] {
             session_->addLevel();
             changed();
         }},
        {"Copy",
         [this] {
             session_->copyLevel();
             changed();
         }},
        {"Up", [this] { scroll(-1); }},
        {"Down", [this] { scroll(1); }},
        {"Play", [this] { onPlay_(); }},
        {"Check", [this] { check(); }},
        {"Save", [this] { save(); }},
    };
    // Two columns, filled row by row. Button 5, "Balls +", has i % 2 = 1 and i / 2 + 1 = 3, so it
    // sits 160 to the right of topLeft and 3 * 62 = 186 below it. Reordering the list moves the
    // buttons.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = EditorButton::create(buttons[i].first, buttons[i].second);
        const float x = topLeft.x + static_cast<float>(i % 2) * (EditorButton::kWidth + 10);
        const float y = topLeft.y - static_cast<float>(i / 2 + 1) * (EditorButton::kHeight + 10);
        button->setPosition(x, y);
        addChild(button);
    }
}

// Call this after anything the header or board shows has changed, the typed digits and the scroll
// position included.
void EditorLayer::changed() {
    board_->refresh();
    std::string text = "Level " + std::to_string(session_->level()) + "   " +
                       std::to_string(session_->balls()) + " balls   " +
                       std::to_string(session_->rowCount()) + " rows   from row " +
                       std::to_string(board_->firstRow()) + (session_->isDirty() ? "   unsaved" : "");
    if (!typed_.empty()) text += "   go to " + typed_ + "_";
    header_->setText(text);
}

// Erasing is an ordinary stroke that paints code 0, whatever the palette has chosen.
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

void EditorLayer::save() {
    std::string error;
    showStatus(session_->save(error) ? "saved " + session_->document().path() : error);
    changed();
}

void EditorLayer::step(int direction) {
    // A false result means there is no level in that direction; the shown level stays and the
    // status says which end was reached.
    if (!session_->step(direction))
        showStatus(direction < 0 ? "this is the first level" : "this is the last level");
    changed();
}

void EditorLayer::typeDigit(int digit) {
    // Six digits at most, further ones are ignored. The largest number is then 999999, which
    // std::stoi can turn into an int without overflow.
    if (typed_.size() < 6) typed_ += static_cast<char>('0' + digit);
    changed();
}

void EditorLayer::openTyped() {
    if (typed_.empty()) return;
    std::string error;
    if (!session_->open(std::stoi(typed_), error)) showStatus(error);
    // Cleared whether or not the level was found, and before changed(), so that the "go to" text
    // leaves the header.
    typed_.clear();
    changed();
}

// An empty text becomes a single space, the same blank that addLine() starts a label with.
void EditorLayer::showStatus(const std::string& text) { status_->setText(text.empty() ? " " : text); }

void EditorLayer::check() {
    std::string error;
    // The check belongs to the caller and can outlast this layer, for example when Play replaces
    // the scene. The weak reference lets a late result be dropped instead of reaching a destroyed
    // layer.
    engine::WeakRef<EditorLayer> self(this);
    const int level = session_->level();
    const bool started = check_->start(
        session_->document().text(), level, kCheckSeeds,
        [self](const std::vector<CheckFigures>& figures) {
            if (EditorLayer* layer = self.get()) layer->showCheck(figures);
        },
        error);
    // When the start is refused, the lines of the last check stay as they are.
    if (!started) {
        showStatus(error);
        return;
    }
    checkLines_[0]->setText("checking level " + std::to_string(level) + " with " +
                            std::to_string(kCheckSeeds) + " seeds...");
    checkLines_[1]->setText(" ");
}

// Fills the fixed lines in order: with one entry the second line goes blank, and entries beyond
// the lines are not shown.
void EditorLayer::showCheck(const std::vector<CheckFigures>& figures) {
    for (std::size_t i = 0; i < checkLines_.size(); ++i)
        checkLines_[i]->setText(i < figures.size() ? LevelCheck::summary(figures[i]) : " ");
}

}  // namespace desktop
