#pragma once

#include <optional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/node.h"

namespace desktop {

// What a key does to the focus of a menu or a popup.
enum class MenuMove { None, Left, Right, Up, Down, Press };

// A visible focus over the buttons of the screen on top, so menus and popups
// can be worked without a mouse: moved to the nearest button in a direction,
// and pressed as a tap at the button's centre, which reaches the game as the
// touch it already takes. It shows once a focus key has been used, and stays
// on its button while that can be reached; else it is on the first one.
class KeyboardFocus {
public:
    // How often a second the mark pulses, and its line's width in design units.
    static constexpr float kPulseRate = 1.5f;
    static constexpr float kLineWidth = 6;

    KeyboardFocus() = default;
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;
    ~KeyboardFocus();

    void apply(MenuMove move);
    // Once a frame: the mark follows its button and pulses; `applies` is false
    // while the cannon has the arrow keys, and the mark hides.
    void update(float dt, bool applies);

    bool isShown() const { return shown_; }
    // The focused button's box (design space), once shown, while there are buttons.
    std::optional<engine::Rect> focused();
    // The buttons of the screen on top that the focus can reach.
    std::vector<engine::Focusable> buttons() const;

private:
    std::optional<engine::Rect> current() const;
    void step(engine::Vec2 direction);
    void press();
    void placeMark(std::optional<engine::Rect> box);

    // Compared, never followed: it may have gone.
    const engine::Object* target_ = nullptr;
    bool shown_ = false;
    float clock_ = 0;
    engine::RefPtr<engine::Node> mark_;
};

}  // namespace desktop
