#pragma once

namespace desktop {

class Driver;
class HostAnswers;

// Commands that reach into the game: open a scene directly, answer a purchase.
void addGameCommands(Driver& driver, HostAnswers& answers);

}  // namespace desktop
