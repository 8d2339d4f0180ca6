/*
 * Starts the game, then either hands over to the soak session or plays the requested levels in
 * turn, printing a JSON line for each. Nothing is played if the launch fails.
 */
#include "tools/autoplay/autoplay_session.h"

#include <ostream>
#include <random>

#include "GameScene.h"
#include "engine/core/director.h"
#include "tools/autoplay/game_loop.h"
#include "tools/autoplay/soak_session.h"

namespace {

LevelResult playLevel(const AutoplayRequest& request, int level) {
    engine::Director::instance().replaceScene(GameScene::createScene(
        Mode_Survival, level, {}, static_cast<BubbleDragonType>(request.dragon), request.item));
    // Stays empty for the planner. Seed 2 on level 3 gives 2 * 7919 + 3 = 15841.
    std::optional<unsigned> humanSeed;
    // Each level its own stream, so one level's run does not depend on the levels before it.
    if (request.human)
        humanSeed =
            request.seed ? *request.seed * 7919u + static_cast<unsigned>(level) : std::random_device{}();
    LevelResult result = playRunningLevel(level, request.item > 0, humanSeed);
    // -1 marks a run without a requested seed.
    result.seed = request.seed ? static_cast<int>(*request.seed) : -1;
    return result;
}

}  // namespace

int runAutoplay(const AutoplayRequest& request, std::ostream& out) {
    if (!launchGame()) return 1;
    if (request.soak) return SoakSession(request, out).run();
    for (int level = request.firstLevel; level <= request.lastLevel; ++level)
        out << playLevel(request, level).toJson() << std::endl;
    return 0;
}
