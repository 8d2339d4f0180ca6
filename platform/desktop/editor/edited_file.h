#pragma once

#include <string>

namespace desktop {

class EditorSession;
struct LaunchOptions;

// The level file the editor works on: --level-file FILE itself (not the copy
// the game reads), else the level file among the game's resources.
std::string editedLevelFile(const LaunchOptions& options);
// Opens the shown level as edited, saved or not, in the real game scene;
// false with a reason when the game cannot be handed the file.
bool playEditedLevel(const EditorSession& session, std::string& error);

}  // namespace desktop
