#include "platform/desktop/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "GameFrame.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "platform/desktop/input_bindings.h"

namespace desktop {
namespace {

GameFrame* playingFrame() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    auto* frame = scene ? dynamic_cast<GameFrame*>(scene->findByName(GameFrame::kNodeName)) : nullptr;
    return frame && frame->isPlaying() && !frame->isPopupOpen() ? frame : nullptr;
}

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

std::optional<GameFrame::Button> buttonOf(Control control) {
    switch (control) {
        case Control::Swap:
            return GameFrame::Button::Swap;
        case Control::Item:
            return GameFrame::Button::BonusItem;
        case Control::Skill:
            return GameFrame::Button::Skill;
        case Control::Pause:
            return GameFrame::Button::Pause;
        default:
            return std::nullopt;
    }
}

}  // namespace

void DesktopControls::press(Control control) {
    const bool repeat = held(control);
    held_[static_cast<int>(control)] = true;
    if (repeat) return;
    if (control == Control::Back) {
        events().keyPressed(engine::Key::Back);
        return;
    }
    if (control == Control::Fire) {
        fireDue_ = true;
        return;
    }
    GameFrame* frame = playingFrame();
    if (frame && buttonOf(control)) tapOn(*frame, control);
}

// A guide or a celebration over play waits for its tap.
bool DesktopControls::focusApplies() const { return focusAppliesOver(playingFrame()); }

bool DesktopControls::focusAppliesOver(const GameFrame* playing) const {
    return !playing || events().hasModal();
}

void DesktopControls::pressKey(const Binding& binding) {
    if (binding.menu != MenuMove::None && focusApplies()) {
        focus_.apply(binding.menu);
        return;
    }
    if (binding.control) press(*binding.control);
}

// A control held when play stopped is let go all the same.
void DesktopControls::releaseKey(const Binding& binding) {
    if (binding.control) release(*binding.control);
}

void DesktopControls::release(Control control) {
    held_[static_cast<int>(control)] = false;
    if (control == Control::Back) events().keyReleased(engine::Key::Back);
}

float DesktopControls::turnSpeed() const {
    const float rate = fine_ ? kFineTurnRate : kTurnRate;
    float direction = (held(Control::TurnRight) ? 1.0f : 0.0f) - (held(Control::TurnLeft) ? 1.0f : 0.0f);
    if (direction == 0) direction = axis_;
    // Turning right lowers the aim angle, which counts from the right.
    return -direction * rate;
}

// Nothing held, pending or shown: the scene need not be searched for the frame this frame.
bool DesktopControls::idle() const {
    return !aiming_ && !fireDue_ && axis_ == 0 && !held(Control::TurnLeft) && !held(Control::TurnRight) &&
           !focus_.isShown();
}

void DesktopControls::update(float dt) {
    if (idle()) {
        focus_.update(dt, false);
        return;
    }
    GameFrame* playing = playingFrame();
    focus_.update(dt, focusAppliesOver(playing));
    GameFrame* frame = mouseHeld_ ? nullptr : playing;
    if (!frame) {
        letGo();
        fireDue_ = false;
        return;
    }
    const float speed = turnSpeed();
    if (speed != 0) turn(*frame, speed * dt);
    if (fireDue_) fire(*frame);
}

engine::Vec2 DesktopControls::aimPoint(const GameFrame& frame) const {
    const float radians = aimAngle_ * static_cast<float>(M_PI) / 180;
    const engine::Vec2 reach{std::cos(radians) * kAimReach, std::sin(radians) * kAimReach};
    return frame.convertToWorldSpace(frame.frameShotOrigin() + reach);
}

void DesktopControls::turn(GameFrame& frame, float degrees) {
    if (!aiming_) {
        // The finger lands where the cannon points now, so the first turn starts from there.
        aimAngle_ = frame.aimAngle();
        aiming_ = true;
        aimAngle_ = std::clamp(aimAngle_ + degrees, kLowestAim, kHighestAim);
        events().touchBegan(aimPoint(frame));
        return;
    }
    const float turn = frame.cannonTurn();
    const bool atStop = degrees > 0 ? turn <= -kCannonReach + 0.01f : turn >= kCannonReach - 0.01f;
    if (atStop) return;
    aimAngle_ = std::clamp(aimAngle_ + degrees, kLowestAim, kHighestAim);
    events().touchMoved(aimPoint(frame));
}

// A shot is a finger that lands and lifts: when no turn holds it down, it lands
// this frame and lifts the next, as a quick tap does.
void DesktopControls::fire(GameFrame& frame) {
    if (!aiming_) {
        aimAngle_ = std::clamp(frame.aimAngle(), kLowestAim, kHighestAim);
        aiming_ = true;
        events().touchBegan(aimPoint(frame));
        return;
    }
    fireDue_ = false;
    aiming_ = false;
    events().touchEnded(aimPoint(frame));
}

void DesktopControls::tapOn(const GameFrame& frame, Control control) {
    const auto centre = frame.buttonCentre(*buttonOf(control));
    if (!centre) return;
    letGo();
    events().touchBegan(*centre);
    events().touchEnded(*centre);
}

// A held aim that must end without a shot (a popup came, a button was tapped).
void DesktopControls::letGo() {
    if (!aiming_) return;
    aiming_ = false;
    events().touchCancelled();
}

}  // namespace desktop
