// Cost of one game frame's own update while the player aims: the physics step,
// the 32 aiming dots folded by a full board, and the landed bodies.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AimingPoint.h"
#include "GameFrame.h"
#include "GameScene.h"
#include "GameZone.h"
#include "engine/anim/armature_cache.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "utils/Random.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kLevel = 50;
constexpr const char* kAnimations[] = {"batterylight", "bluestone", "bubblebreak", "lanlong", "magicagentia",
                                       "skip",         "sblue",     "sgreen",      "spink",   "mapelement"};

// Every one of the board's hundred rows full, in all six colours.
std::string fullLevel() {
    std::string xml = "<chapters><level id=\"" + std::to_string(kLevel) + "\" balls=\"99\">";
    for (int row = 0; row < 100; ++row) {
        xml += "<line>";
        // Row 0 reads 1234561234 and row 1 reads 4561234561; the pattern repeats every two rows,
        // and no two neighbours within a row share a colour.
        for (int col = 0; col < 10; ++col) xml += static_cast<char>('1' + (row * 3 + col) % 6);
        xml += "</line>";
    }
    return xml + "</level></chapters>";
}

// Each format must hold exactly two %s, both filled with name: "skip" gives
// animation/skip/skip0.png. The result is cut at 95 characters.
std::string animationFile(const char* format, const char* name) {
    char path[96];
    std::snprintf(path, sizeof path, format, name, name);
    return path;
}

// The game's pictures and animations, with the full level first on the search path.
class Game {
public:
    // The process id in the directory name keeps benchmarks running at the same time out of each
    // other's files.
    Game() : dir_(fs::temp_directory_path() / ("frame_update_bench_" + std::to_string(::getpid()))) {
        engine::LogSink::instance().setEcho(false);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "level_data.xml") << fullLevel();
        engine::FileUtils::instance().setSearchPaths({dir_.string(), BENCH_RESOURCE_DIR});
        // The settings live in the scratch directory, so a run starts from an empty store and
        // leaves nothing behind.
        engine::SettingsStore::instance().open((dir_ / "settings.db").string());
        for (const char* atlas : {"images/pic1.plist", "images/pic2.plist", "images/pic3.plist"})
            engine::SpriteFrameCache::instance().addAtlas(atlas);
        for (const char* name : kAnimations)
            engine::ArmatureCache::instance().loadSync(animationFile("animation/%s/%s0.png", name),
                                                       animationFile("animation/%s/%s0.plist", name),
                                                       animationFile("animation/%s/%s.ExportJson", name));
        seedRandom(1);
    }
    ~Game() {
        // The director is reset before the caches are cleared, so the scene goes before the
        // pictures and animations it uses. The store is closed before the directory holding its
        // database is removed.
        engine::Director::instance().reset();
        engine::ArmatureCache::instance().clear();
        engine::SpriteFrameCache::instance().clear();
        engine::SettingsStore::instance().close();
        fs::remove_all(dir_);
    }

    // A playing frame of the full level with a finger held aiming towards the right wall.
    GameFrame* aiming() {
        auto& director = engine::Director::instance();
        director.runWithScene(GameScene::createScene(Mode_Survival, kLevel, {}, Dragon_Blue, 0));
        director.mainLoop(kFrame);
        // The game scene is expected to be the first child of the running scene. If it is not, or
        // has no frame, the null result makes the benchmark skip with an error.
        auto* game = dynamic_cast<GameScene*>(director.runningScene()->children().front());
        GameFrame* frame = game ? game->frame() : nullptr;
        if (!frame) return nullptr;
        frame->board()->moveRightNow();
        // 70 frames are about 1.2 seconds of game time, passed before the finger goes down.
        for (int i = 0; i < 70; ++i) director.mainLoop(kFrame);
        const float radians = 30 * 3.1416f / 180;
        const engine::Vec2 at =
            frame->frameShotOrigin() + engine::Vec2(std::cos(radians), std::sin(radians)) * 400;
        // No touch end follows, so the finger stays down for the whole measurement. The point is
        // converted because it was worked out in the frame's own coordinates.
        director.events().touchBegan(frame->convertToWorldSpace(at));
        for (int i = 0; i < 60; ++i) director.mainLoop(kFrame);
        // Checked after another second of frames, so a run in which the aiming line did not appear
        // is not measured.
        return frame->isLineShown() ? frame : nullptr;
    }

private:
    fs::path dir_;
};

void BM_GameFrameUpdateWhileAiming(benchmark::State& state) {
    engine::Director::instance().reset();
    Game game;
    GameFrame* frame = game.aiming();
    if (!frame) {
        state.SkipWithError("the game frame did not reach the aiming state");
        return;
    }
    int visible = 0;
    for (auto _ : state) {
        // The frame's update is called directly instead of through the director's loop, which
        // keeps the rest of a director frame out of the timing.
        frame->update(kFrame);
        // Makes the compiler treat memory as read here, so it cannot drop the update's writes as
        // unused.
        benchmark::ClobberMemory();
    }
    // Counted once after the timed loop; each visible dot adds one, which shows how much of the
    // line the measured frames worked on.
    for (const auto& dot : frame->aimingLine().dots()) visible += dot->visible();
    state.counters["visible_dots"] = visible;
    // bottom() is a row index counted from 0, hence the added one.
    state.counters["rows"] = frame->board()->bottom() + 1;
}
BENCHMARK(BM_GameFrameUpdateWhileAiming)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
