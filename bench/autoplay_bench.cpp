// How long the reference player takes to choose one shot: every aim of two
// bubbles played on the rule model of a level's board.
#include <benchmark/benchmark.h>

#include "GameZone.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tools/autoplay/shot_planner.h"
#include "utils/Random.h"

namespace {

void chooseShot(benchmark::State& state) {
    engine::LogSink::instance().setEcho(false);
    engine::FileUtils::instance().setSearchPaths({BENCH_RESOURCE_DIR});
    seedRandom(1);
    engine::RefPtr<GameZone> board =
        GameZone::create(Mode_Survival, static_cast<int>(state.range(0)), nullptr);
    board->startGame();
    const engine::Vec2 start = board->geometry().centre(board->bottom(), 5) - engine::Vec2(0, 600);
    ShotPlanner planner;
    for (auto _ : state) {
        ShotPlanner::Plan plan =
            planner.choose(*board, start, board->getColor(1), board->getColor(2), 800, true);
        benchmark::DoNotOptimize(plan);
    }
    board.reset();
    engine::Director::instance().reset();
}

}  // namespace

BENCHMARK(chooseShot)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
