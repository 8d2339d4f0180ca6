#pragma once

#include <string>

namespace desktop {

// bubble-dragon/ under $XDG_DATA_HOME, else under ~/.local/share; "" when neither is known.
// A folder at ~/.local/share/bubble-dragon/ from before is kept and used while the
// XDG one does not exist yet, so a player's progress is never left behind.
std::string defaultDataDir();
// The same from given values of XDG_DATA_HOME and HOME (null: unset). A relative
// XDG_DATA_HOME is ignored, as the XDG rules say, with the reason in `warning`.
std::string dataDirFrom(const char* xdgDataHome, const char* home, std::string& warning);
// The resources folder beside the program (a build folder), else the installed one,
// found from the program's own place so an installed tree can move as a whole.
std::string defaultResourceDir();

}  // namespace desktop
