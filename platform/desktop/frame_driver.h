#pragma once

namespace desktop {

class Driver;

// `dump frame` and `shoot ANGLE`: the game frame of the running scene.
void addFrameEntries(Driver& driver);

}  // namespace desktop
