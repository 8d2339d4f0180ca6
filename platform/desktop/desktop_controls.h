#pragma once

#include <array>

#include "engine/core/geometry.h"
#include "platform/desktop/keyboard_focus.h"

class GameFrame;

namespace desktop {

struct Binding;

// What a key or a gamepad button asks for; every one reaches the game as the
// touches and keys a finger and the phone's back key would give.
enum class Control { TurnLeft, TurnRight, Fire, Swap, Item, Skill, Pause, Back, Count };

// Keyboard and gamepad play: turning the cannon as a held finger drags the
// aim, firing as that finger lifting, and taps on the swap holder, the bonus
// item, the skill egg and the pause button. Away from play (a menu, a popup,
// the start of a level) the arrow keys and Enter work the keyboard focus.
class DesktopControls {
public:
    // Degrees of aim a second while a turn is held; the fine rate with Shift.
    static constexpr float kTurnRate = 70;
    static constexpr float kFineTurnRate = 12;
    // How far from the shot origin the held finger is placed, in the frame's units.
    static constexpr float kAimReach = 400;
    // The finger stays above the shot origin; the cannon itself stops at its
    // reach, and so does the turn, so turning back answers at once.
    static constexpr float kLowestAim = 5;
    static constexpr float kHighestAim = 175;
    static constexpr float kCannonReach = 75;

    void press(Control control);
    void release(Control control);
    // A key or gamepad button: its move of the focus where the focus applies, else its control.
    void pressKey(const Binding& binding);
    void releaseKey(const Binding& binding);
    void setFine(bool fine) { fine_ = fine; }
    // A stick's turn, -1 (full left) to 1 (full right); 0 lets go.
    void setTurnAxis(float axis) { axis_ = axis; }
    // False while the mouse holds the one touch: then keys do not aim.
    void setMouseHeld(bool held) { mouseHeld_ = held; }

    // Once a frame, before the game's own frame runs.
    void update(float dt);

    bool isAiming() const { return aiming_; }
    float aimAngle() const { return aimAngle_; }
    KeyboardFocus& focus() { return focus_; }
    // Away from play, or over it a screen that takes every touch: the arrow
    // keys and Enter work the focus.
    bool focusApplies() const;

private:
    // Nothing held, pending or shown: the frame need not be looked for.
    bool idle() const;
    bool focusAppliesOver(const GameFrame* playing) const;
    bool held(Control control) const { return held_[static_cast<int>(control)]; }
    float turnSpeed() const;
    void turn(GameFrame& frame, float degrees);
    void fire(GameFrame& frame);
    void tapOn(const GameFrame& frame, Control control);
    engine::Vec2 aimPoint(const GameFrame& frame) const;
    void letGo();

    std::array<bool, static_cast<int>(Control::Count)> held_{};
    float axis_ = 0;
    bool fine_ = false;
    bool mouseHeld_ = false;
    bool aiming_ = false;
    bool fireDue_ = false;
    float aimAngle_ = 90;
    KeyboardFocus focus_;
};

}  // namespace desktop
