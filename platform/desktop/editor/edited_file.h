#pragma once

#include <string>

namespace desktop {

struct LaunchOptions;

// The level file the editor works on: --level-file FILE itself (not the copy
// the game reads), else the level file among the game's resources.
std::string editedLevelFile(const LaunchOptions& options);

}  // namespace desktop
