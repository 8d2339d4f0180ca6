#pragma once

namespace desktop {

class CommandArgs;

// scene board LEVEL: a scene holding just the board of LEVEL.
bool openBoardScene(CommandArgs& args);

}  // namespace desktop
