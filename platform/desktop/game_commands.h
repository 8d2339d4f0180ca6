#pragma once

namespace desktop {

class Driver;
class HostAnswers;

// Opens a scene directly.
void addSceneCommands(Driver& driver);
// That, and buy: the desktop host answers a purchase.
void addGameCommands(Driver& driver, HostAnswers& answers);

}  // namespace desktop
