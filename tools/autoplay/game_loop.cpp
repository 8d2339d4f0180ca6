/*
 * Drives the headless game frame by frame, first through the loading screen and then through one
 * level. After each frame the player sees the current game frame and decides what to do, so the
 * game and the player advance in lockstep. Both waits have a frame cap, so neither can run
 * forever.
 */
#include "tools/autoplay/game_loop.h"

#include "AppDelegate.h"
#include "GameFrame.h"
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

bool loading() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // No running scene yet counts as still loading, so the launch keeps running frames until one
    // appears.
    if (!scene) return true;
    for (const auto& child : scene->children())
        if (dynamic_cast<const LoadingScene*>(child)) return true;
    return false;
}

}  // namespace

bool launchGame() {
    nativeMain();
    if (!application()->applicationDidFinishLaunching()) return false;
    for (int frame = 0; frame < kMostLoadingFrames && loading(); ++frame) runFrame();
    return true;
}

void runFrame() {
    engine::Director& director = engine::Director::instance();
    director.waitForJobs();
    director.mainLoop(ReferencePlayer::kFrameSeconds);
}

GameFrame* runningFrame() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? dynamic_cast<GameFrame*>(scene->findByName(GameFrame::kNodeName)) : nullptr;
}

LevelResult playRunningLevel(int level, bool useItem, std::optional<unsigned> humanSeed) {
    ReferencePlayer player(level, useItem, humanSeed);
    for (int frame = 0; frame < kMostLevelFrames && !player.finished(); ++frame) {
        runFrame();
        // The game frame is looked up afresh after each frame, and the player gets null while
        // there is none.
        player.afterFrame(runningFrame());
    }
    // The reason tells a level that outlasted the frame cap from one with no game frame left.
    if (!player.finished()) player.giveUp(runningFrame() ? "time limit" : "no game");
    return *player.result();
}
