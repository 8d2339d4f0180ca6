#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string>

#include "platform/desktop/desktop_controls.h"

namespace desktop {

// One key or gamepad button of desktop play, named as the driver's `press` and
// the help text name it.
struct Binding {
    const char* name;
    Control control;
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

std::optional<Control> controlForKey(SDL_Keycode key);
std::optional<Control> controlForPad(Uint8 button);
// A key's or button's name ("left", "pad-a") as `press` takes it.
std::optional<Control> controlNamed(const std::string& name);

// One line of the controls' help.
struct HelpLine {
    const char* keys;
    const char* action;
};
std::span<const HelpLine> controlsHelp();

}  // namespace desktop
