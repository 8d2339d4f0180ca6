#pragma once

#include <string>

namespace desktop {

// ~/.local/share/bubble-dragon/, or "" when there is no home directory.
std::string defaultDataDir();
// The resources folder beside the program, else the one the build made.
std::string defaultResourceDir();

}  // namespace desktop
