#include "tools/autoplay/autoplay_session.h"

#include <ostream>

#include "AppDelegate.h"
#include "GameFrame.h"
#include "GameScene.h"
#include "LoadingScene.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "platform/app_entry.h"
#include "tools/autoplay/reference_player.h"

namespace {

// The loading screen preloads and seeds the first run in a few seconds.
constexpr int kMostLoadingFrames = 60 * 20;
// Opening scroll, slide-in and the longest level the player keeps at.
constexpr int kMostLevelFrames = 60 * 1000;

void runFrame() {
    engine::Director& director = engine::Director::instance();
    director.waitForJobs();
    director.mainLoop(ReferencePlayer::kFrameSeconds);
}

GameFrame* runningFrame() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? dynamic_cast<GameFrame*>(scene->findByName(GameFrame::kNodeName)) : nullptr;
}

bool loading() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return true;
    for (const auto& child : scene->children())
        if (dynamic_cast<const LoadingScene*>(child)) return true;
    return false;
}

LevelResult playLevel(const AutoplayRequest& request, int level) {
    engine::Director::instance().replaceScene(GameScene::createScene(
        Mode_Survival, level, nullptr, nullptr, static_cast<BubbleDragonType>(request.dragon), request.item));
    ReferencePlayer player(level, request.item > 0);
    for (int frame = 0; frame < kMostLevelFrames && !player.finished(); ++frame) {
        runFrame();
        player.afterFrame(runningFrame());
    }
    if (!player.finished()) player.giveUp(runningFrame() ? "time limit" : "no game");
    LevelResult result = *player.result();
    result.seed = request.seed ? static_cast<int>(*request.seed) : -1;
    return result;
}

}  // namespace

int runAutoplay(const AutoplayRequest& request, std::ostream& out) {
    nativeMain();
    if (!application()->applicationDidFinishLaunching()) return 1;
    for (int frame = 0; frame < kMostLoadingFrames && loading(); ++frame) runFrame();
    for (int level = request.firstLevel; level <= request.lastLevel; ++level)
        out << playLevel(request, level).toJson() << std::endl;
    return 0;
}
