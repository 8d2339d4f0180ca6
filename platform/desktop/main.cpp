/*
 * Starts the program: it parses the options, prepares the directories, installs the simulated host
 * and social plug-in, and then runs the game in one of three ways. These are a script in a window,
 * a headless run, or the ordinary window, which also serves the level editor. The host and the
 * plug-in are locals of main and are installed before the game starts, so they outlive the run.
 * Both window functions shut the engine down at their end, while their window still exists.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/lifecycle/shutdown.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "platform/app_entry.h"
#include "platform/desktop/desktop_paths.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/editor/editor_app.h"
#include "platform/desktop/editor/editor_driver.h"
#include "platform/desktop/headless_session.h"
#include "platform/desktop/host_messenger.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/level_file.h"
#include "platform/desktop/memory_upkeep.h"
#include "platform/desktop/social_plugin.h"
#include "platform/desktop/window_scenario.h"
#include "utils/Random.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_frames.h"
#include "platform/web/canvas_output.h"
#include "platform/web/page_host.h"
#endif

namespace {

constexpr int kFailed = 1;
// The same number that runScript and runPlayer return when they have nothing to run.
constexpr int kBadUsage = 2;

// Fills in the directories left to their defaults and makes the data one.
bool prepareDirectories(desktop::LaunchOptions& options) {
    if (options.dataDir.empty()) options.dataDir = desktop::defaultDataDir();
    if (options.dataDir.empty()) {
        std::fprintf(
            stderr,
            "game: neither XDG_DATA_HOME nor HOME is set; give the data directory with --data-dir DIR\n");
        // defaultDataDir gives an empty path when it has no variable to work from, and there is no
        // further fallback.
        return false;
    }
    if (options.resourceDir.empty()) options.resourceDir = desktop::defaultResourceDir();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    // The error code is not relied on alone: the path must also turn out to be a directory.
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        std::fprintf(stderr, "game: cannot create the data directory %s (%s)\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    // Emptied first, so that the resource directory is the only search path at this point.
    // installLevelFile later puts its own folder in front of it, and therefore has to run after
    // this function.
    files.setSearchPaths({});
    files.addSearchPath(options.resourceDir);
    files.setWritablePath(options.dataDir);
    return true;
}

bool runFrames(desktop::DesktopWindow& window, const desktop::LaunchOptions& options) {
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its animation callback; this never returns.
    web::runInBrowser(window);
#else
    return window.run(options.frames, options.screenshot);
#endif
}

int runDesktop(const desktop::LaunchOptions& options, desktop::HostMessenger& host) {
    // Nothing reads the log or the host's messages back in the window.
    engine::LogSink::instance().setKeeping(false);
    host.setKeeping(false);
    desktop::HostAnswers& answers = host.answers();
    nativeMain();
    desktop::DesktopWindow window;
    // Declared after the window it is given, so it is destroyed before it. It starts while the
    // window is still closed, which lets a bad --edit end the program without one appearing.
    desktop::EditorApp editor;
    std::string error;
    if (options.edit && !editor.start(options, window, error)) {
        std::fprintf(stderr, "game: --edit: %s\n", error.c_str());
        return kBadUsage;
    }
    // The editor wants room beside the board for its palette and buttons; only the
    // game's own window is remembered between runs.
    std::optional<desktop::ScreenSize> size = options.screen;
    // A size given with --screen still wins over the editor's own.
    if (options.edit && !size) size = desktop::ScreenSize{900, 960};
    const std::string placement =
        options.edit ? std::string() : engine::FileUtils::instance().writablePath() + "window.json";
    if (!window.open(application()->windowTitle(), size, application()->graphicsAttributes(), placement,
                     options.renderer))
        return kFailed;
#ifdef __EMSCRIPTEN__
    web::drawOnCanvas(window.renderer());
#endif
    window.showFrameStats(options.frameStats);
    desktop::WindowScenario scenario;
    if (!options.open.empty() && !desktop::WindowScenario::parse(options.open, scenario, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return kFailed;
    }
    // The callback refers to the local scenario, so frames may run only while this function does.
    // Without --open the scenario stays as constructed and is still called before each frame.
    window.setBeforeFrame([&scenario] { scenario.beforeFrame(); });
    engine::Director::instance().setRenderer(&window.renderer());
    engine::Director::instance().setAfterSceneEnded(desktop::releaseUnusedPictures);
    // `answers` belongs to main's host and outlives the window these two callbacks refer to, so
    // neither may be called once this function has returned.
    answers.onExitRequest = [&window] { window.askToQuit(); };
    answers.onAd = [&window](const std::string& kind) { window.showAdLabel(kind); };
    engine::Audio::instance().useMixerDevice();
    // No frame runs if the launch fails, but the shutdown below happens either way.
    bool ok = application()->applicationDidFinishLaunching() && runFrames(window, options);
    // Textures belong to the window's renderer and must go before it does.
    engine::shutdown();
    return ok ? 0 : kFailed;
}

// The script launches the game itself, so the window opens before there is an application.
int runWindowScript(const desktop::LaunchOptions& options, desktop::HostMessenger& host) {
    engine::LogSink::instance().setEcho(options.verbose);
    desktop::DesktopWindow window;
    // A scripted window keeps no placement: each run opens the same.
    if (!window.open("My Game", options.screen.value_or(desktop::ScreenSize{450, 720}), {}, "",
                     options.renderer))
        return kFailed;
    engine::Director::instance().setRenderer(&window.renderer());
    engine::Director::instance().setAfterSceneEnded(desktop::releaseUnusedPictures);
    // Recorded rather than played, as in the headless run.
    engine::Audio::instance().useRecordingDevice();
    desktop::Driver driver(std::cout);
    desktop::addDriverEntries(driver, host);
    desktop::addEditorEntries(driver, options);
    // Added here and not with the shared entries, because it needs the window. args.fail runs only
    // when saving fails, and its result then becomes the command's.
    driver.addCommand("screenshot", {"PATH", 1, 1, true, [&window](desktop::CommandArgs& args) {
                                         return window.saveScreenshot(args[0]) ||
                                                args.fail("cannot save the screenshot " + args[0]);
                                     }});
    int code = desktop::runScript(driver, options.script);
    // Comes before the return so that the window, and the renderer the director was given, still
    // exist while the engine shuts down.
    engine::shutdown();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first, ahead of the strings and vectors main makes itself.
    desktop::setUpHeap();
    desktop::LaunchOptions options;
    std::string error;
    // Installed, the program goes by the package's name.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "game";
    // The program's name is skipped: with argc 3 the range is argv+1 to argv+3. With argc 0 the
    // minimum is 0 and the range is empty, so it never starts past its end.
    if (!desktop::LaunchOptions::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                       options, error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), desktop::LaunchOptions::usage(program).c_str());
        return kBadUsage;
    }
    // Answered before the directories are prepared, so asking for help creates nothing on disk.
    if (options.help) {
        std::fputs(desktop::LaunchOptions::usage(program).c_str(), stdout);
        return 0;
    }
    if (!prepareDirectories(options)) return kFailed;
    // Needs the writable directory and the search paths that prepareDirectories has just set.
    if (!desktop::installLevelFile(options.levelFile)) return kBadUsage;
    // Seeded before any of the three runs starts the game; without --seed nothing is seeded here.
    if (options.seed) seedRandom(*options.seed);
    // The braces fill HostAnswers::Settings by position: available, watched, silent. All three are
    // bools, so a swapped pair would still compile. install() registers a callback that holds this
    // object's address, which is why it lives in main.
    desktop::HostMessenger host(engine::FileUtils::instance().writablePath() + "host-messages.jsonl",
                                {options.hostVideoAvailable, options.hostVideoWatched, options.hostSilent});
    host.install();
    desktop::FacebookPlugin social;
    if (!social.loadFixture(options.socialFixture, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return kBadUsage;
    }
    social.install();
#ifdef __EMSCRIPTEN__
    // In a page the page is the host; the social service needs a profile given to it.
    if (!options.headless && !options.window) {
        web::PageHost::install();
        if (options.socialFixture.empty()) social.setUnavailable();
    }
#endif
    // checkCombination refuses --window together with --headless, so at most one of the two is set
    // here.
    if (options.window) return runWindowScript(options, host);
    return options.headless ? desktop::runHeadless(options, host) : runDesktop(options, host);
}
