#pragma once

namespace desktop {

class Driver;

// `touch WHAT`: a tap on the middle of the first shown node named WHAT or showing the picture WHAT,
// so that scripts reach buttons on every screen shape without working out where they are.
void addTouchCommand(Driver& driver);

}  // namespace desktop
