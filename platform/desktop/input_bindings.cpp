#include "platform/desktop/input_bindings.h"

#include <array>

namespace desktop {
namespace {

constexpr std::array kKeys{
    KeyBinding{SDLK_LEFT, {"left", Control::TurnLeft}},
    KeyBinding{SDLK_RIGHT, {"right", Control::TurnRight}},
    KeyBinding{SDLK_SPACE, {"space", Control::Fire}},
    KeyBinding{SDLK_UP, {"up", Control::Fire}},
    KeyBinding{SDLK_TAB, {"tab", Control::Swap}},
    KeyBinding{SDLK_DOWN, {"down", Control::Swap}},
    KeyBinding{SDLK_q, {"q", Control::Item}},
    KeyBinding{SDLK_e, {"e", Control::Skill}},
    KeyBinding{SDLK_p, {"p", Control::Pause}},
    KeyBinding{SDLK_ESCAPE, {"escape", Control::Back}},
    KeyBinding{SDLK_BACKSPACE, {"backspace", Control::Back}},
    KeyBinding{SDLK_AC_BACK, {"ac-back", Control::Back}},
};

constexpr std::array kPad{
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"pad-left", Control::TurnLeft}},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"pad-right", Control::TurnRight}},
    PadBinding{SDL_CONTROLLER_BUTTON_A, {"pad-a", Control::Fire}},
    PadBinding{SDL_CONTROLLER_BUTTON_B, {"pad-b", Control::Back}},
    PadBinding{SDL_CONTROLLER_BUTTON_X, {"pad-x", Control::Swap}},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"pad-lb", Control::Item}},
    PadBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"pad-rb", Control::Skill}},
    PadBinding{SDL_CONTROLLER_BUTTON_START, {"pad-start", Control::Pause}},
};

constexpr std::array kHelp{
    HelpLine{"Left / Right", "turn the cannon (with Shift: finely)"},
    HelpLine{"Space or Up", "fire"},
    HelpLine{"Tab or Down", "swap the two bubbles"},
    HelpLine{"Q", "use the bonus item"},
    HelpLine{"E", "use the dragon's skill"},
    HelpLine{"P", "pause"},
    HelpLine{"Esc, Backspace", "back"},
    HelpLine{"F11, Alt+Enter", "full screen"},
    HelpLine{"Stick, d-pad", "turn the cannon"},
    HelpLine{"A / B / X", "fire / back / swap"},
    HelpLine{"LB / RB", "bonus item / skill"},
    HelpLine{"Start", "pause"},
};

}  // namespace

std::span<const KeyBinding> keyBindings() { return kKeys; }
std::span<const PadBinding> padBindings() { return kPad; }
std::span<const HelpLine> controlsHelp() { return kHelp; }

std::optional<Control> controlForKey(SDL_Keycode key) {
    for (const KeyBinding& k : kKeys)
        if (k.key == key) return k.binding.control;
    return std::nullopt;
}

std::optional<Control> controlForPad(Uint8 button) {
    for (const PadBinding& p : kPad)
        if (p.button == button) return p.binding.control;
    return std::nullopt;
}

std::optional<Control> controlNamed(const std::string& name) {
    for (const KeyBinding& k : kKeys)
        if (name == k.binding.name) return k.binding.control;
    for (const PadBinding& p : kPad)
        if (name == p.binding.name) return p.binding.control;
    return std::nullopt;
}

}  // namespace desktop
