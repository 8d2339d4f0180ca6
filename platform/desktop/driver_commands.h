#pragma once

namespace desktop {

class Driver;

// launch, wait, frames, down, move, up, tap, key, host, fb, set, seed, dump.
void addStandardCommands(Driver& driver);

}  // namespace desktop
