/*
 * Swaps the running scene for a board-only one; args[0] is the word before LEVEL, so a good call
 * has two arguments.
 */
#include "platform/desktop/board_commands.h"

#include "engine/core/director.h"
#include "platform/desktop/board_layer.h"
#include "platform/desktop/command_args.h"

namespace desktop {

bool openBoardScene(CommandArgs& args) {
    if (args.size() != 2) return args.fail("usage: scene board LEVEL");
    auto level = args.integer(1, "LEVEL", 1, 100000);
    if (level) engine::Director::instance().replaceScene(BoardLayer::createScene(static_cast<int>(*level)));
    return level.has_value();
}

}  // namespace desktop
