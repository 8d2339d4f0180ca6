/*
 * Moves a focus over the buttons the event dispatcher reports and draws a pulsing frame round the
 * focused one. The list of buttons is fetched anew each time, and the focus is remembered as the
 * address of a target, so a button that vanishes does no harm. apply() handles a menu key and
 * update() runs once a frame; both end in placeMark(), which shows or hides the frame.
 */
#include "platform/desktop/keyboard_focus.h"

#include <cmath>
#include <limits>

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/node.h"
#include "engine/render/color_layer.h"

namespace desktop {
namespace {

constexpr engine::Color4 kMarkColour{255, 230, 90, 255};
// A button must lie this much more in the direction than across it to be its neighbour.
constexpr float kAcrossWeight = 2;

engine::Vec2 centreOf(const engine::Rect& box) { return {box.midX(), box.midY()}; }

// The centre decides, since press() taps there: a button partly off the screen still counts while
// its centre is visible.
bool onScreen(const engine::Rect& box) {
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    return engine::Rect(origin.x, origin.y, size.width, size.height).contains(centreOf(box));
}

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

// Four thin bars round the box.
engine::Node* createMark() {
    auto* mark = engine::Node::create();
    // The bars start without a size; placeMark() sizes them and relies on there being four.
    for (int i = 0; i < 4; ++i) mark->addChild(engine::ColorLayer::create(kMarkColour, 0, 0));
    return mark;
}

}  // namespace

// Takes the mark away only if it is still this object's, so that a mark set by someone else stays.
KeyboardFocus::~KeyboardFocus() {
    engine::Director& director = engine::Director::instance();
    if (mark_ && director.mark() == mark_.get()) director.setMark(nullptr);
}

std::vector<engine::Focusable> KeyboardFocus::buttons() const {
    std::vector<engine::Focusable> shown;
    for (const engine::Focusable& f : events().focusables())
        if (onScreen(f.box)) shown.push_back(f);
    return shown;
}

std::optional<engine::Rect> KeyboardFocus::current() const {
    const std::vector<engine::Focusable> list = buttons();
    if (list.empty()) return std::nullopt;
    for (const engine::Focusable& f : list)
        if (f.target == target_) return f.box;
    // The fallback is not stored in target_, so the focus returns to the old button if that one
    // comes back.
    return list.front().box;
}

std::optional<engine::Rect> KeyboardFocus::focused() {
    if (!shown_) return std::nullopt;
    return current();
}

void KeyboardFocus::apply(MenuMove move) {
    // The first key only shows where the focus is; Enter presses at once.
    const bool first = !shown_;
    shown_ = true;
    switch (move) {
        case MenuMove::Left:
            if (!first) step({-1, 0});
            break;
        case MenuMove::Right:
            if (!first) step({1, 0});
            break;
        case MenuMove::Up:
            // The y axis points up, so Up is +1.
            if (!first) step({0, 1});
            break;
        case MenuMove::Down:
            if (!first) step({0, -1});
            break;
        case MenuMove::Press:
            press();
            break;
        case MenuMove::None:
            break;
    }
    placeMark(focused());
}

// Picks the button with the lowest score: distance along the direction plus twice the distance
// across it. Going right, a button at (100, 0) from here scores 100 and one at (60, 50) scores 60
// + 100 = 160, so the first wins. On a tie the earlier in the list is kept, and with no candidate
// the focus stays put.
void KeyboardFocus::step(engine::Vec2 direction) {
    const std::optional<engine::Rect> now = current();
    if (!now) return;
    const engine::Vec2 from = centreOf(*now);
    const engine::Object* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const engine::Focusable& f : buttons()) {
        const engine::Vec2 d = centreOf(f.box) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Drops the focused button itself, at distance 0, and those behind or level with it.
        if (along <= 1) continue;
        const float score = along + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = f.target;
        }
    }
    if (best) target_ = best;
}

void KeyboardFocus::press() {
    const std::optional<engine::Rect> box = current();
    if (!box) return;
    // Taken once, so that both halves of the tap hit the same point even if the first changes the
    // screen.
    const engine::Vec2 centre = centreOf(*box);
    events().touchBegan(centre);
    events().touchEnded(centre);
}

void KeyboardFocus::update(float dt, bool applies) {
    clock_ += dt;
    // Passing no box hides the mark but leaves shown_ set, so it comes back by itself when the
    // keys apply to menus again.
    placeMark(applies ? focused() : std::nullopt);
}

void KeyboardFocus::placeMark(std::optional<engine::Rect> box) {
    engine::Director& director = engine::Director::instance();
    if (!box) {
        if (mark_) mark_->setVisible(false);
        return;
    }
    if (!mark_) mark_ = createMark();
    // Checked at each placing, so the mark is put back if the director has lost or replaced it.
    if (director.mark() != mark_.get()) director.setMark(mark_.get());
    mark_->setVisible(true);
    const float w = box->size.width, h = box->size.height, line = kLineWidth;
    // Relative to the box's origin, and outside the box. For a 100 by 40 box and a line of 6, the
    // bottom and top bars are 112 by 6 at y -6 and 40, and the side bars are 6 by 40 at x -6 and
    // 100.
    const engine::Rect bars[4] = {{-line, -line, w + 2 * line, line},
                                  {-line, h, w + 2 * line, line},
                                  {-line, 0, line, h},
                                  {w, 0, line, h}};
    mark_->setPosition(box->origin);
    // Swings between 0.3 and 1, so the opacity runs from about 76 to 255 and the mark never fades
    // out fully. One swing takes 1 / 1.5 s, about 0.67 s.
    const float pulse = 0.65f + 0.35f * std::sin(clock_ * kPulseRate * 2 * static_cast<float>(M_PI));
    const auto opacity = static_cast<uint8_t>(255 * pulse);
    for (int i = 0; i < 4; ++i) {
        engine::Node* bar = mark_->children()[i];
        bar->setPosition(bars[i].origin);
        bar->setContentSize(bars[i].size);
        bar->setOpacity(opacity);
    }
}

}  // namespace desktop
