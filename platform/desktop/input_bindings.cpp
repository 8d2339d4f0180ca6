/*
 * Holds the fixed tables that tie keys and gamepad buttons to what they do in play and in menus,
 * along with the text of the controls' help. The lookups scan the tables in order and return a
 * pointer into them, or null when nothing matches. The tables are constant and last as long as the
 * program, so callers may keep those pointers and the spans.
 */
#include "platform/desktop/input_bindings.h"

#include <array>

namespace desktop {
namespace {

// One key can serve both uses: Up fires in play and moves the focus up in a menu. A row without a
// MenuMove, such as Space, gets MenuMove::None, and nullopt marks a key with no use in play, such
// as Enter.
constexpr std::array kKeys{
    KeyBinding{SDLK_LEFT, {"left", Control::TurnLeft, MenuMove::Left}},
    KeyBinding{SDLK_RIGHT, {"right", Control::TurnRight, MenuMove::Right}},
    KeyBinding{SDLK_SPACE, {"space", Control::Fire}},
    KeyBinding{SDLK_UP, {"up", Control::Fire, MenuMove::Up}},
    KeyBinding{SDLK_TAB, {"tab", Control::Swap}},
    KeyBinding{SDLK_DOWN, {"down", Control::Swap, MenuMove::Down}},
    KeyBinding{SDLK_RETURN, {"enter", std::nullopt, MenuMove::Press}},
    KeyBinding{SDLK_KP_ENTER, {"kp-enter", std::nullopt, MenuMove::Press}},
    KeyBinding{SDLK_q, {"q", Control::Item}},
    KeyBinding{SDLK_e, {"e", Control::Skill}},
    KeyBinding{SDLK_p, {"p", Control::Pause}},
    KeyBinding{SDLK_ESCAPE, {"escape", Control::Back}},
    KeyBinding{SDLK_BACKSPACE, {"backspace", Control::Back}},
    KeyBinding{SDLK_AC_BACK, {"ac-back", Control::Back}},
};

// Unlike the Up and Down keys, the d-pad's up and down do nothing in play; firing and swapping are
// on A and X.
constexpr std::array kPad{
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"pad-left", Control::TurnLeft, MenuMove::Left}},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"pad-right", Control::TurnRight, MenuMove::Right}},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_UP, {"pad-up", std::nullopt, MenuMove::Up}},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"pad-down", std::nullopt, MenuMove::Down}},
    PadBinding{SDL_CONTROLLER_BUTTON_A, {"pad-a", Control::Fire, MenuMove::Press}},
    PadBinding{SDL_CONTROLLER_BUTTON_B, {"pad-b", Control::Back}},
    PadBinding{SDL_CONTROLLER_BUTTON_X, {"pad-x", Control::Swap}},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"pad-lb", Control::Item}},
    PadBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"pad-rb", Control::Skill}},
    PadBinding{SDL_CONTROLLER_BUTTON_START, {"pad-start", Control::Pause}},
};

// Written by hand, apart from the tables above, so a changed binding needs its line changed here
// too. Some lines, such as F11 and the stick, have no row in those tables. The help overlay takes
// its height from the number of lines.
constexpr std::array kHelp{
    HelpLine{"Left / Right", "turn the cannon (with Shift: finely)"},
    HelpLine{"Space or Up", "fire"},
    HelpLine{"Tab or Down", "swap the two bubbles"},
    HelpLine{"Q", "use the bonus item"},
    HelpLine{"E", "use the dragon's skill"},
    HelpLine{"P", "pause"},
    HelpLine{"Esc, Backspace", "back"},
    HelpLine{"Arrows, Enter", "menus: move the focus, press"},
    HelpLine{"F11, Alt+Enter", "full screen"},
    HelpLine{"Stick, d-pad", "turn the cannon"},
    HelpLine{"A / B / X", "fire (menus: press) / back / swap"},
    HelpLine{"LB / RB", "bonus item / skill"},
    HelpLine{"Start", "pause"},
};

}  // namespace

std::span<const KeyBinding> keyBindings() { return kKeys; }
std::span<const PadBinding> padBindings() { return kPad; }
std::span<const HelpLine> controlsHelp() { return kHelp; }

const Binding* bindingForKey(SDL_Keycode key) {
    for (const KeyBinding& k : kKeys)
        if (k.key == key) return &k.binding;
    return nullptr;
}

// SDL's button events carry the button as a Uint8, hence the parameter's type; it is compared with
// the enum by value.
const Binding* bindingForPad(Uint8 button) {
    for (const PadBinding& p : kPad)
        if (p.button == button) return &p.binding;
    return nullptr;
}

// Compares the text, not the pointers, and case matters. Keys are searched before pad buttons; the
// "pad-" prefix keeps the two sets of names apart.
const Binding* bindingNamed(const std::string& name) {
    for (const KeyBinding& k : kKeys)
        if (name == k.binding.name) return &k.binding;
    for (const PadBinding& p : kPad)
        if (name == p.binding.name) return &p.binding;
    return nullptr;
}

}  // namespace desktop
