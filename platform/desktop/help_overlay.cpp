/*
 * Builds the help panel: a dark band across the visible width with a heading, one row for each
 * line of controlsHelp() and a closing hint. The rows are laid from the top down in a column node
 * of their own, so they can be shrunk together while the panel keeps its size. The caller gets the
 * panel without a parent.
 */
#include "platform/desktop/help_overlay.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"
#include "platform/desktop/input_bindings.h"

namespace desktop {
namespace {

constexpr float kFontSize = 30;
constexpr float kLineHeight = 46;
constexpr float kMargin = 40;
constexpr float kKeysWidth = 260;

}  // namespace

engine::Node* createHelpOverlay() {
    engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.visibleSize();
    const engine::Vec2 origin = director.visibleOrigin();
    const auto lines = controlsHelp();
    // The two extra lines are the heading and the closing hint. With 13 help lines this is 46 * 15
    // + 80 = 770.
    const float height = kLineHeight * static_cast<float>(lines.size() + 2) + 2 * kMargin;

    engine::ColorLayer* panel = engine::ColorLayer::create({10, 14, 40, 220}, visible.width, height);
    panel->setPosition({origin.x, origin.y + (visible.height - height) / 2});
    engine::Node* column = engine::Node::create();
    panel->addChild(column);
    float widest = 0;
    // Labels are anchored at half their height, so y is the middle of a row: 770 - 40 - 23 = 707
    // for the first.
    float y = height - kMargin - kLineHeight / 2;
    auto addText = [&](const char* text, float x, engine::Color3 colour) {
        engine::Label* label = engine::Label::createTtf(text, engine::kUiFont, kFontSize);
        if (!label) return;
        label->setTextColor(colour);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition({x, y});
        column->addChild(label);
        // The right edge of the text, left margin included, so it can be compared with `room`
        // below.
        widest = std::max(widest, x + label->contentSize().width);
    };
    addText("Controls", kMargin, {255, 220, 90});
    y -= kLineHeight;
    for (const HelpLine& line : lines) {
        addText(line.keys, kMargin, {255, 220, 90});
        addText(line.action, kMargin + kKeysWidth, {255, 255, 255});
        y -= kLineHeight;
    }
    addText("F1 closes this help", kMargin, {170, 190, 255});
    // Narrow screens shrink the text about the panel's middle rather than cut it.
    const float room = visible.width - kMargin;
    if (widest > room) {
        column->setScale(room / widest);
        // Scaling pulls the rows towards the column's origin at the bottom; moving up by half the
        // lost height centres them again. At a scale of 0.85 a height of 770 loses 115.5, so the
        // column rises by 57.75.
        column->setPositionY(height * (1 - room / widest) / 2);
    }
    return panel;
}

}  // namespace desktop
