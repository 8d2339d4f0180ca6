/*
 * Draws a fixed-size rectangle with a centred title and runs a callback when a touch both begins
 * and ends on it. The touch listener made in init tests the place through hit, and at the start it
 * also asks shown, so a button inside a hidden panel takes no touch.
 */
#include "platform/desktop/editor/editor_button.h"

#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/ui_font.h"

namespace desktop {

EditorButton* EditorButton::create(const std::string& title, std::function<void()> onClick) {
    return engine::makeObject<EditorButton>(title, std::move(onClick));
}

bool EditorButton::init(const std::string& title, std::function<void()> onClick) {
    onClick_ = std::move(onClick);
    setName(title);
    setContentSize({kWidth, kHeight});
    addChild(engine::ColorLayer::create({58, 74, 104, 255}, kWidth, kHeight));
    auto* label = engine::Label::createTtf(title, engine::kUiFont, 26);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(kWidth / 2, kHeight / 2);
    addChild(label);
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [this](const engine::Touch& touch) { return shown() && hit(touch.location); };
    // The place is tested again, so a press dragged off the button before release does nothing. An
    // empty callback is skipped.
    listener->onEnded = [this](const engine::Touch& touch) {
        if (hit(touch.location) && onClick_) onClick_();
    };
    engine::Director::instance().events().addTouchListener(listener, this);
    return true;
}

// A hidden panel hides its buttons.
bool EditorButton::shown() const {
    for (const engine::Node* node = this; node; node = node->parent())
        if (!node->visible()) return false;
    return true;
}

bool EditorButton::hit(engine::Vec2 world) const {
    // In the button's own space the bounds stay 0 to 150 by 0 to 52, even inside a scaled panel.
    const engine::Vec2 local = convertToNodeSpace(world);
    return local.x >= 0 && local.y >= 0 && local.x <= kWidth && local.y <= kHeight;
}

}  // namespace desktop
