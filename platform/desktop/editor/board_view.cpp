/*
 * Draws a window of the level's rows and turns touches on it into edits of the session. A touch
 * starts either a paint stroke or a single row operation; moves then paint the cell under the
 * pointer until the stroke ends. The session owns the level, while the view keeps the first
 * visible row and the code being painted. After an edit the cells are rebuilt from the session
 * before the changed callback runs. Drawing and hit testing share centre(), so what is seen and
 * what is hit agree.
 */
#include "platform/desktop/editor/board_view.h"

#include <algorithm>

#include "BubbleLook.h"
#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/editor/editor_session.h"

namespace desktop {
namespace {

constexpr float kTop = BoardView::kHeight;

}  // namespace

BoardView* BoardView::create(EditorSession& session, std::function<int()> paintCode,
                             std::function<void()> changed) {
    return engine::makeObject<BoardView>(session, std::move(paintCode), std::move(changed));
}

bool BoardView::init(EditorSession& session, std::function<int()> paintCode, std::function<void()> changed) {
    session_ = &session;
    paintCode_ = std::move(paintCode);
    changed_ = std::move(changed);
    setContentSize({rules::kBoardWidth, kTop});
    addChild(engine::ColorLayer::create({22, 30, 46, 255}, rules::kBoardWidth, kTop));
    cells_ = engine::Node::create();
    addChild(cells_);
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    // The code is asked for once, at the press, so changing the palette during a drag does not
    // alter the stroke.
    listener->onBegan = [this](const engine::Touch& touch) {
        return beginStroke(touch.location, paintCode_());
    };
    listener->onMoved = [this](const engine::Touch& touch) { continueStroke(touch.location); };
    listener->onEnded = [this](const engine::Touch&) { endStroke(); };
    listener->onCancelled = [this](const engine::Touch&) { endStroke(); };
    engine::Director::instance().events().addTouchListener(listener, this);
    // Comes last because it needs both session_ and cells_.
    refresh();
    return true;
}

// Odd rows sit half a cell to the right, as on the game's board.
engine::Vec2 BoardView::centre(int row, int col) const {
    // The level's own row number goes in, so the half-cell shift stays with a row as it scrolls;
    // just x is taken from the result. Height counts down from the top of the window: with
    // firstRow_ 5, row 5 lies one radius below kTop and row 17, the thirteenth, one radius above
    // the bottom.
    const rules::Point p = rules::cellCentre(row, col);
    return {p.x, kTop - rules::kRadius - static_cast<float>(row - firstRow_) * rules::kRowPitch};
}

void BoardView::drawCell(int row, int col) {
    const engine::Vec2 at = centre(row, col);
    auto* slot =
        engine::ColorLayer::create({40, 52, 76, 255}, 2 * rules::kRadius - 6, 2 * rules::kRadius - 6);
    slot->setPosition(at.x - rules::kRadius + 3, at.y - rules::kRadius + 3);
    cells_->addChild(slot);
    const int code = session_->code(row, col);
    if (code == rules::kEmpty) return;
    engine::Node* bubble = code == rules::kTrappedDragon
                               ? BubbleLook::createTrappedDragon(1, at.x < rules::kBoardWidth / 2)
                               : BubbleLook::create(code);
    bubble->setPosition(at);
    bubble->setScale(rules::kBubbleScale);
    cells_->addChild(bubble);
}

void BoardView::refresh() {
    // Removed rows or another level can leave the window past the end. With 20 rows firstRow_ may
    // be 0 to 7; with 13 or fewer it is 0.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, session_->rowCount() - kShownRows));
    cells_->removeAllChildren();
    const int last = std::min(session_->rowCount(), firstRow_ + kShownRows);
    for (int row = firstRow_; row < last; ++row) {
        for (int col = 0; col < EditorSession::kColumns; ++col) drawCell(row, col);
        auto* number = engine::Label::createTtf(std::to_string(row), engine::kUiFont, 30);
        number->setAnchorPoint({0.5f, 0.5f});
        // The number goes into the half-cell gap the row shift leaves: on the left for odd rows,
        // on the right for even ones.
        number->setPosition(row % 2 ? rules::kRadius / 2 : rules::kBoardWidth - rules::kRadius / 2,
                            centre(row, 0).y);
        cells_->addChild(number);
    }
}

void BoardView::scroll(int rows) {
    // This may overshoot either end; refresh() brings it back before it is used.
    firstRow_ += rows;
    refresh();
}

std::optional<rules::CellIndex> BoardView::cellAt(engine::Vec2 world) const {
    const engine::Vec2 local = convertToNodeSpace(world);
    const int last = std::min(session_->rowCount(), firstRow_ + kShownRows);
    for (int row = firstRow_; row < last; ++row)
        for (int col = 0; col < EditorSession::kColumns; ++col) {
            const engine::Vec2 at = centre(row, col);
            const float dx = local.x - at.x, dy = local.y - at.y;
            // A cell is hit inside its circle, compared in squares to spare the root. A point in
            // the gaps between circles gives no cell.
            if (dx * dx + dy * dy <= rules::kRadius * rules::kRadius) return rules::CellIndex{row, col};
        }
    return std::nullopt;
}

bool BoardView::beginStroke(engine::Vec2 world, int code) {
    const engine::Vec2 local = convertToNodeSpace(world);
    // Returning false here leaves a touch outside the view to others.
    if (local.x < 0 || local.y < 0 || local.x > contentSize().width || local.y > contentSize().height)
        return false;
    // Handled before strokeCode_ is set, so it stays negative and the moves and release that
    // follow do nothing.
    if (code == kInsertRowTool || code == kRemoveRowTool) return applyRowTool(world, code);
    strokeCode_ = code;
    // Opens the stroke in the session before its first cell is painted; endStroke() closes it.
    session_->beginStroke();
    continueStroke(world);
    return true;
}

// Once a click, not along a drag.
bool BoardView::applyRowTool(engine::Vec2 world, int tool) {
    const auto cell = cellAt(world);
    // The click still counts as taken when it falls between cells or the session refuses the
    // change, but nothing is redrawn or reported.
    if (!cell) return true;
    const bool done =
        tool == kInsertRowTool ? session_->insertRow(cell->row) : session_->removeRow(cell->row);
    if (!done) return true;
    refresh();
    if (changed_) changed_();
    return true;
}

void BoardView::continueStroke(engine::Vec2 world) {
    if (strokeCode_ < 0) return;
    auto cell = cellAt(world);
    // A drag sends many moves within one cell; the ones that would change nothing stop here,
    // without a redraw or a callback.
    if (!cell || session_->code(cell->row, cell->col) == strokeCode_) return;
    session_->paint(cell->row, cell->col, strokeCode_);
    refresh();
    if (changed_) changed_();
}

void BoardView::endStroke() {
    // A release after a row tool arrives here with no stroke open, and the session must not be
    // told to end one.
    if (strokeCode_ < 0) return;
    strokeCode_ = -1;
    session_->endStroke();
}

}  // namespace desktop
