#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Which SDL renderer draws the window. Auto: the GPU's, unless its GL is a
// software rasteriser, where SDL's own software renderer is cheaper.
enum class RendererChoice { Auto, Gpu, Software };

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The command line of the game program. Empty paths and unset values mean
// "use the default", which the program works out after parsing.
struct LaunchOptions {
    std::string dataDir;
    std::string resourceDir;
    std::string levelFile;  // read as the game's level file
    std::optional<ScreenSize> screen;
    std::optional<unsigned> seed;
    bool headless = false;
    bool window = false;  // the driver script runs in the window, drawing each frame
    bool verbose = false;
    bool help = false;
    std::string script;  // "-" is standard input
    std::string screenshot;
    std::optional<long long> frames;
    RendererChoice renderer = RendererChoice::Auto;
    // Frame figures on standard error every two seconds (F3 toggles them).
    bool frameStats = false;
    // The window goes to this screen by itself once loaded (see WindowScenario).
    std::string open;
    // How the simulated host answers: is a rewarded video available, and is
    // it watched to the end.
    bool hostVideoAvailable = true;
    bool hostVideoWatched = true;
    // The host never answers a video question.
    bool hostSilent = false;
    // What the simulated social plug-in answers with; empty: a built-in sample.
    std::string socialFixture;
    // The reference player: --autoplay FIRST[-LAST] plays those levels headless
    // with the companion --dragon (1 blue, 2 green, 3 pink) and the bonus --item (0 none, or an item).
    int autoplayFirst = 0;  // 0: no autoplay
    int autoplayLast = 0;
    int dragon = 1;
    int item = 0;
    // --edit [LEVEL]: the level editor on the level file in use, at LEVEL (0: the first).
    bool edit = false;
    int editLevel = 0;
    bool humanPlayer = false;  // --player human: the human-paced player
    // With --autoplay: through the real screens between levels, figures at every return to the map.
    bool soak = false;

    // False with a reason in `error` for an unknown option, a missing or bad
    // value, or options that do not go together.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    // The option list, its first line naming the program as it was called.
    static std::string usage(const std::string& program);
};

}  // namespace desktop
