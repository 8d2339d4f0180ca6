/*
 * Lays the eraser and the palette codes out in rows of three from the top left, with a coloured
 * marker behind the chosen one. The list from entries sets the order for drawing, for the marker
 * and for the hit test, so an index means the same cell in all three. A touch goes through codeAt
 * to choose, which moves the marker.
 */
#include "platform/desktop/editor/palette_view.h"

#include <cmath>
#include <vector>

#include "BubbleLook.h"
#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/editor/editor_session.h"
#include "rules/board_geometry.h"

namespace desktop {
namespace {

// The pictures fill a cell of the board at the game's scale; here a little smaller.
constexpr float kPictureScale = rules::kBubbleScale * 0.8f;

std::vector<int> entries() {
    std::vector<int> codes{rules::kEmpty};
    const auto& palette = EditorSession::paletteCodes();
    codes.insert(codes.end(), palette.begin(), palette.end());
    return codes;
}

}  // namespace

PaletteView* PaletteView::create() { return engine::makeObject<PaletteView>(); }

bool PaletteView::init() {
    const std::vector<int> codes = entries();
    // Rounds up so that a part-filled last row still gets its height: 13 entries make (13 + 2) / 3
    // = 5 rows.
    const int rows = (static_cast<int>(codes.size()) + kPerRow - 1) / kPerRow;
    setContentSize({kPerRow * kCell, rows * kCell});
    marker_ = engine::ColorLayer::create({250, 210, 80, 255}, kCell, kCell);
    // Drawn behind the entries, whose backs are 8 units smaller than a cell, so it shows as a rim
    // 4 units wide.
    addChild(marker_, -1);
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) addEntry(i, codes[i]);
    choose(chosen_);
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [this](const engine::Touch& touch) {
        const int code = codeAt(touch.location);
        // A touch that hits no entry is not claimed.
        if (code < 0) return false;
        choose(code);
        return true;
    };
    engine::Director::instance().events().addTouchListener(listener, this);
    return true;
}

// Heights grow upwards while rows count downwards, so a cell's lower edge is measured from the
// top: index 4 is column 1, row 1, at x 104 and y height - 208.
engine::Vec2 PaletteView::slot(int index) const {
    return {static_cast<float>(index % kPerRow) * kCell,
            contentSize().height - static_cast<float>(index / kPerRow + 1) * kCell};
}

void PaletteView::addEntry(int index, int code) {
    const engine::Vec2 corner = slot(index);
    auto* back = engine::ColorLayer::create({36, 44, 62, 255}, kCell - 8, kCell - 8);
    back->setPosition(corner.x + 4, corner.y + 4);
    addChild(back);
    engine::Node* picture = nullptr;
    if (code == rules::kEmpty) {
        picture = engine::Label::createTtf("erase", engine::kUiFont, 24);
        picture->setAnchorPoint({0.5f, 0.5f});
    } else {
        picture = code == rules::kTrappedDragon ? BubbleLook::createTrappedDragon(1, false)
                                                : BubbleLook::create(code);
        picture->setScale(kPictureScale);
    }
    picture->setPosition(corner.x + kCell / 2, corner.y + kCell / 2);
    picture->setTag(code);
    addChild(picture);
}

// A code that is not among the entries leaves the choice and the marker as they were.
void PaletteView::choose(int code) {
    const std::vector<int> codes = entries();
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
        if (codes[i] != code) continue;
        chosen_ = code;
        marker_->setPosition(slot(i));
    }
}

int PaletteView::codeAt(engine::Vec2 world) const {
    const engine::Vec2 local = convertToNodeSpace(world);
    // The right and top edges are excluded, so the column stays below kPerRow and a touch cannot
    // run over into the next row.
    if (local.x < 0 || local.y < 0 || local.x >= contentSize().width || local.y >= contentSize().height)
        return -1;
    const int col = static_cast<int>(local.x / kCell);
    const int row = static_cast<int>((contentSize().height - local.y) / kCell);
    const std::vector<int> codes = entries();
    const int index = row * kPerRow + col;
    // Free places at the end of the last row hold no entry and give -1 too.
    return index < static_cast<int>(codes.size()) ? codes[index] : -1;
}

}  // namespace desktop
