/*
 * Picks the file to edit and hands the edited text to the game for a trial run.
 */
#include "platform/desktop/editor/edited_file.h"

#include "GameScene.h"
#include "engine/core/director.h"
#include "platform/desktop/editor/editor_session.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/level_file.h"

namespace desktop {

std::string editedLevelFile(const LaunchOptions& options) {
    if (!options.levelFile.empty()) return options.levelFile;
    return options.resourceDir + "/level_data.xml";
}

bool playEditedLevel(const EditorSession& session, std::string& error) {
    // The text is installed before the scene is created, so the scene starts with the edited level
    // in place. On failure the running scene is left alone.
    if (!installLevelText(session.document().text(), error)) return false;
    engine::Director::instance().replaceScene(
        GameScene::createScene(Mode_Survival, session.level(), {}, Dragon_Blue, 0));
    return true;
}

}  // namespace desktop
