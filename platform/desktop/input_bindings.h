#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string>

#include "platform/desktop/desktop_controls.h"

namespace desktop {

// One key or gamepad button of desktop play, named as the driver's `press` and
// the help text name it: what it does in play (if anything) and to the focus
// of a menu or popup.
struct Binding {
    const char* name;
    std::optional<Control> control;
    MenuMove menu = MenuMove::None;
};

struct KeyBinding {
    SDL_Keycode key;
    Binding binding;
};

struct PadBinding {
    SDL_GameControllerButton button;
    Binding binding;
};

std::span<const KeyBinding> keyBindings();
std::span<const PadBinding> padBindings();

// Null for a key or button that does nothing.
const Binding* bindingForKey(SDL_Keycode key);
const Binding* bindingForPad(Uint8 button);
// A key's or button's name ("left", "pad-a") as `press` takes it.
const Binding* bindingNamed(const std::string& name);

// One line of the controls' help.
struct HelpLine {
    const char* keys;
    const char* action;
};
std::span<const HelpLine> controlsHelp();

}  // namespace desktop
