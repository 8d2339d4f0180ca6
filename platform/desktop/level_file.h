#pragma once

#include <string>

namespace desktop {

// Makes the game read `path` as its level file: a copy of it goes into a
// folder of the writable directory that is put first on the search paths, so
// nothing else of the file's own folder shadows the game's files. An empty
// path changes nothing. False, with a message on standard error, when the file
// cannot be read or copied.
bool installLevelFile(const std::string& path);
// The same with the file's text: the level editor hands the game what it shows.
bool installLevelText(const std::string& text, std::string& error);

}  // namespace desktop
