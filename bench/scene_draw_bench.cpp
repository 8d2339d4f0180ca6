// What drawing the game's real screens costs through SDL's software renderer
// at 720 x 1280 (no display needed): the title, the map idle and dragged, a
// level in play, and the same level paused. "full" redraws every frame whole,
// the price of a picture; "steady" is what the window pays as the screen runs,
// drawing only what changed. Counters per frame: pixels drawn, their ratio
// to the output (overdraw), the share of them blended, draw calls, the
// share of frames that drew anything, and (software only) the pixels that
// changed from the frame before, counted outside the timing. And what
// loading the popups' atlases costs when the first popup opens.
//
//   SCENE_SIZE=WxH        another output size
//   SCENE_RENDERER=gl     a hidden GL window instead (needs a display)
//   SCENE_SHOTS=DIR       also saves DIR/title.png, map.png, play.png, paused.png
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GameScene.h"
#include "LevelScene.h"
#include "PopupPictures.h"
#include "StartScene.h"
#include "engine/anim/armature_cache.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/store/settings_store.h"
#include "utils/Random.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
// The most frames the loading screen may take, about 333 seconds of game time, so a load that
// never ends fails instead of hanging.
constexpr int kLoadingCap = 20000;
// Three seconds of game time.
constexpr int kSettleFrames = 180;

enum class Screen { Title, Map, MapDragged, Play, Paused };

const char* envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

void runFrame() {
    auto& director = engine::Director::instance();
    // Outstanding jobs are waited for before the frame, so what a given number of frames achieves
    // does not hang on how fast the machine finishes them.
    director.waitForJobs();
    director.mainLoop(kFrame);
}

// Looks only at the direct children of the running scene and compares exact types, so an object of
// a derived class does not match. With no running scene the answer is false.
bool showing(const std::type_info& type) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->children())
        if (typeid(*child) == type) return true;
    return false;
}

// The game loaded through its own loading screen into an SDL renderer.
class Game {
public:
    // An early return leaves ok_ false but still completes the object, so the destructor runs and
    // has to cope with whatever was not made.
    Game() : dir_(fs::temp_directory_path() / ("scene_draw_bench_" + std::to_string(::getpid()))) {
        engine::LogSink::instance().setEcho(false);
        fs::create_directories(dir_);
        engine::FileUtils::instance().setSearchPaths({BENCH_RESOURCE_DIR});
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::SettingsStore::instance().open((dir_ / "settings.db").string());
        seedRandom(1);
        // Both numbers must be read: "720" alone gives one, and the zero width then fails the
        // check below before a renderer is made.
        if (std::sscanf(envOr("SCENE_SIZE", "720x1280"), "%dx%d", &width_, &height_) != 2) width_ = 0;
        if (width_ <= 0 || height_ <= 0 || !makeRenderer(std::strcmp(envOr("SCENE_RENDERER", ""), "gl") == 0))
            return;
        auto& director = engine::Director::instance();
        director.setFrameSize({static_cast<float>(width_), static_cast<float>(height_)});
        // Size and renderer are set before the launch, because textures loaded from then on must
        // be held by this renderer.
        director.setRenderer(renderer_.get());
        ok_ = app_.applicationDidFinishLaunching();
        // Stops at the title screen, at a failed launch or at the cap; the check after the loop
        // tells a finished load from one that ran out of frames.
        for (int i = 0; ok_ && i < kLoadingCap && !showing(typeid(StartScene)); ++i) runFrame();
        ok_ = ok_ && showing(typeid(StartScene));
    }
    // Runs from user to used: scenes, then the caches, then the wrapper, then the SDL renderer,
    // and last the window or surface it draws to. Textures are thus released while their renderer
    // still exists. Handles that were never made are null and skipped.
    ~Game() {
        auto& director = engine::Director::instance();
        director.reset();
        engine::ArmatureCache::instance().clear();
        engine::SpriteFrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        director.setRenderer(nullptr);
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        engine::SettingsStore::instance().close();
        fs::remove_all(dir_);
    }

    bool ok() const { return ok_; }
    engine::SdlRenderer& renderer() { return *renderer_; }
    double outputPixels() const { return static_cast<double>(width_) * height_; }

    // Opens the screen and lets it settle; saves it as `shot` when asked to.
    void show(Screen screen, const char* shot) {
        auto& director = engine::Director::instance();
        // The previous benchmark may have left the director paused, and the new screen has to run
        // to settle.
        if (director.isPaused()) director.resume();
        if (screen == Screen::Title) director.replaceScene(StartScene::createScene());
        if (screen == Screen::Map || screen == Screen::MapDragged)
            director.replaceScene(LevelScene::createScene());
        // Paused opens the same level as Play; the Back key pressed below then brings up the
        // pause, which gets its own settling time.
        if (screen == Screen::Play || screen == Screen::Paused)
            director.replaceScene(GameScene::createScene(Mode_Survival, 1, {}, Dragon_Blue, 0));
        settle();
        if (screen == Screen::Paused) {
            director.events().keyPressed(engine::Key::Back);
            director.events().keyReleased(engine::Key::Back);
            settle();
        }
        // The picture is read before it is presented.
        runFrame();
        if (shot) save(shot);
        present();
        // The swing restarts at zero with the finger at the centre, so the first move, about 16
        // units, does not make the map jump.
        drag_ = 0;
        if (screen == Screen::MapDragged) director.events().touchBegan(centre());
    }

    // One frame; a dragged map moves under the finger, up and down.
    void frame(Screen screen) {
        if (screen == Screen::MapDragged) {
            ++drag_;
            // One full swing takes 120 frames, or two seconds: drag_ 30 gives 300 units, 60 gives
            // 0, 90 gives -300. The offset is taken from the centre each time, so it does not add
            // up.
            float swing = 300 * static_cast<float>(std::sin(drag_ / 120.0 * 2 * M_PI));
            engine::Director::instance().events().touchMoved(centre() + engine::Vec2{0, swing});
        }
        runFrame();
    }

    // Kept apart from frame() so that show() can save the picture between drawing and presenting;
    // callers must present after each frame themselves.
    void present() { renderer_->present(); }

    // Output pixels that differ from the last call's; 0 without a surface to read.
    double changedPixels() {
        if (!surface_) return 0;
        const auto* now = static_cast<const uint32_t*>(surface_->pixels);
        std::size_t count = static_cast<std::size_t>(surface_->pitch / 4) * surface_->h;
        double changed = 0;
        if (last_.size() == count)
            for (std::size_t i = 0; i < count; ++i) changed += now[i] != last_[i];
        last_.assign(now, now + count);
        return changed;
    }

    void save(const std::string& name) {
        const char* dir = std::getenv("SCENE_SHOTS");
        // Without SCENE_SHOTS nothing is saved.
        if (dir && *dir) renderer_->saveScreenshot(std::string(dir) + "/" + name + ".png");
    }

private:
    void settle() {
        for (int i = 0; i < kSettleFrames; ++i) {
            runFrame();
            present();
        }
    }

    bool makeRenderer(bool gl) {
        if (gl) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
            window_ = SDL_CreateWindow("bench", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
            sdl_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
            sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        }
        if (sdl_) renderer_ = std::make_unique<engine::SdlRenderer>(sdl_, surface_);
        return sdl_ != nullptr;
    }

    engine::Vec2 centre() const {
        engine::Size visible = engine::Director::instance().visibleSize();
        return {visible.width / 2, visible.height / 2};
    }

    fs::path dir_;
    AppDelegate app_;
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<uint32_t> last_;
    bool ok_ = false;
    int drag_ = 0;
};

// Points at the Game in main while the benchmarks run, and is null otherwise. All of them share
// that one loaded game, so the load is paid for once.
Game* g_game = nullptr;

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::Title:
            return "title";
        case Screen::Map:
            return "map";
        case Screen::MapDragged:
            return "map_dragged";
        case Screen::Play:
            return "play";
        case Screen::Paused:
            return "paused";
    }
    return "";
}

void BM_DrawScreen(benchmark::State& state, Screen screen, bool whole) {
    if (!g_game || !g_game->ok()) {
        state.SkipWithError("the game did not load");
        return;
    }
    g_game->show(screen, whole ? nullptr : screenName(screen));
    engine::SdlRenderer& renderer = g_game->renderer();
    double pixels = 0, blended = 0, drawn = 0, calls = 0, changed = 0;
    g_game->changedPixels();
    for (auto _ : state) {
        if (whole) renderer.invalidate();
        renderer.resetDrawCalls();
        g_game->frame(screen);
        g_game->present();
        const engine::SdlRenderer::FrameCost& cost = renderer.lastFrameCost();
        pixels += cost.pixels;
        blended += cost.blendedPixels;
        drawn += cost.drawn;
        calls += renderer.drawCalls();
        state.PauseTiming();
        changed += g_game->changedPixels();
        state.ResumeTiming();
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["pixels"] = pixels / frames;
    state.counters["overdraw"] = pixels / frames / g_game->outputPixels();
    state.counters["blended_share"] = pixels > 0 ? blended / pixels : 0;
    state.counters["draw_calls"] = calls / frames;
    state.counters["drawn_share"] = drawn / frames;
    state.counters["changed"] = changed / frames;
}

// What opening the first popup costs to load the popups' atlases (and
// closing the last to let them go), read from their files each time.
void BM_PopupPicturesLoad(benchmark::State& state) {
    if (!g_game || !g_game->ok()) {
        state.SkipWithError("the game did not load");
        return;
    }
    for (auto _ : state) {
        PopupPictures hold;
        if (!PopupPictures::loaded()) state.SkipWithError("the popups' atlases did not load");
    }
}

void registerAll() {
    benchmark::RegisterBenchmark("BM_PopupPicturesLoad", BM_PopupPicturesLoad)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (Screen screen : {Screen::Title, Screen::Map, Screen::MapDragged, Screen::Play, Screen::Paused}) {
        for (bool whole : {true, false}) {
            std::string name =
                std::string("BM_DrawScreen/") + screenName(screen) + (whole ? "/full" : "/steady");
            benchmark::RegisterBenchmark(name.c_str(), BM_DrawScreen, screen, whole)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0)
                ->UseRealTime();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of the arguments before the benchmarks are registered and
    // run.
    benchmark::Initialize(&argc, argv);
    registerAll();
    {
        // The block destroys the game, and with it the renderer and scratch directory, before the
        // library shuts down. The pointer is cleared while the game still exists, so it never
        // dangles.
        Game game;
        g_game = &game;
        benchmark::RunSpecifiedBenchmarks();
        g_game = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
