/*
 * Lays the palette out as a grid, filled from the top left, and turns a touch into the code of the
 * cell under it. The list from entries() fixes the order: a code's index there decides its cell in
 * slot(), and codeAt() reverses that calculation. init() sizes the node first, then adds the
 * marker and the entries, and last the touch listener, which passes a hit to choose().
 */
#include "platform/desktop/editor/palette_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BubbleLook.h"
#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/editor/board_view.h"
#include "platform/desktop/editor/editor_session.h"
#include "rules/board_geometry.h"

namespace desktop {
namespace {

// The pictures fill a cell of the board at the game's scale; here a little smaller.
constexpr float kPictureScale = rules::kBubbleScale * 0.8f;

// The eraser comes first, then the bubbles in palette order, then the two row tools. Drawing,
// choosing and hit testing all index this one list, so they cannot disagree about a cell.
std::vector<int> entries() {
    std::vector<int> codes{rules::kEmpty};
    const auto& palette = EditorSession::paletteCodes();
    codes.insert(codes.end(), palette.begin(), palette.end());
    codes.push_back(BoardView::kInsertRowTool);
    codes.push_back(BoardView::kRemoveRowTool);
    return codes;
}

// The entries that are no bubble: a word, named for the driver's touch.
struct Tool {
    int code;
    const char* text;
    const char* name;
};
constexpr Tool kTools[] = {{rules::kEmpty, "erase", "erase"},
                           {BoardView::kInsertRowTool, "+ row", "insert row"},
                           {BoardView::kRemoveRowTool, "- row", "remove row"}};

// Null means the code is a bubble, which tells addEntry() to draw it with the game's picture.
engine::Node* toolPicture(int code) {
    for (const Tool& tool : kTools) {
        if (tool.code != code) continue;
        engine::Label* label = engine::Label::createTtf(tool.text, engine::kUiFont, 24);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setName(tool.name);
        return label;
    }
    return nullptr;
}

}  // namespace

int PaletteView::entryCount() { return static_cast<int>(entries().size()); }

PaletteView* PaletteView::create(int perRow) { return engine::makeObject<PaletteView>(perRow); }

bool PaletteView::init(int perRow) {
    // At least one column, because perRow_ is a divisor below and in slot().
    perRow_ = std::max(perRow, 1);
    const std::vector<int> codes = entries();
    // Rounds up so that a partly filled last row gets its space: 15 entries at 6 a row give (15 +
    // 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(codes.size()) + perRow_ - 1) / perRow_;
    setContentSize({static_cast<float>(perRow_) * kCell, static_cast<float>(rows) * kCell});
    marker_ = engine::ColorLayer::create({250, 210, 80, 255}, kCell, kCell);
    // The marker fills a whole cell and lies behind the entries, so it shows as a rim around the
    // chosen one.
    addChild(marker_, -1);
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) addEntry(i, codes[i]);
    choose(chosen_);
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [this](const engine::Touch& touch) {
        const std::optional<int> code = codeAt(touch.location);
        if (code) choose(*code);
        // A touch on no entry, such as the unused end of the last row, is not claimed.
        return code.has_value();
    };
    engine::Director::instance().events().addTouchListener(listener, this);
    return true;
}

// Gives the lower left corner of a cell. Rows count down from the top while y grows upwards: at 4
// a row in a grid 208 high, index 5 is column 1 of the second row, at x 104 and y 208 - 2 * 104 =
// 0.
engine::Vec2 PaletteView::slot(int index) const {
    return {static_cast<float>(index % perRow_) * kCell,
            contentSize().height - static_cast<float>(index / perRow_ + 1) * kCell};
}

void PaletteView::addEntry(int index, int code) {
    const engine::Vec2 corner = slot(index);
    // Eight units smaller than the cell and moved in by four, which leaves a margin of four on
    // each side.
    auto* back = engine::ColorLayer::create({36, 44, 62, 255}, kCell - 8, kCell - 8);
    back->setPosition(corner.x + 4, corner.y + 4);
    addChild(back);
    engine::Node* picture = toolPicture(code);
    if (!picture) {
        picture = code == rules::kTrappedDragon ? BubbleLook::createTrappedDragon(1, false)
                                                : BubbleLook::create(code);
        picture->setScale(kPictureScale);
    }
    picture->setPosition(corner.x + kCell / 2, corner.y + kCell / 2);
    picture->setTag(code);
    addChild(picture);
}

// A code that is not in the palette leaves both the choice and the marker as they were.
void PaletteView::choose(int code) {
    const std::vector<int> codes = entries();
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
        if (codes[i] != code) continue;
        chosen_ = code;
        marker_->setPosition(slot(i));
    }
}

std::optional<int> PaletteView::codeAt(engine::Vec2 world) const {
    const engine::Vec2 local = convertToNodeSpace(world);
    if (local.x < 0 || local.y < 0 || local.x >= contentSize().width || local.y >= contentSize().height)
        return std::nullopt;
    const int col = static_cast<int>(local.x / kCell);
    const int row = static_cast<int>((contentSize().height - local.y) / kCell);
    const std::vector<int> codes = entries();
    const int index = row * perRow_ + col;
    // Catches the empty cells after the last entry, and also y exactly 0, which gives a row one
    // past the bottom.
    if (index >= static_cast<int>(codes.size())) return std::nullopt;
    return codes[index];
}

}  // namespace desktop
