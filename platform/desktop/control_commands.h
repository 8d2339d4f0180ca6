#pragma once

namespace desktop {

class Driver;

// `press KEY [FRAMES]` and `stick X FRAMES`: desktop play's keys, gamepad
// buttons and stick, through the same controls as the window.
void addControlEntries(Driver& driver);

}  // namespace desktop
