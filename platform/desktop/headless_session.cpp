/*
 * Runs the game with no window: it gives the director a null renderer and the audio a recording
 * device, then hands control to the installed player or to a script. The driver's entries and the
 * script runner are shared with the scripted window in main.cpp, so both kinds of run know these
 * commands. The exit code comes back from whichever one drove the game.
 */
#include "platform/desktop/headless_session.h"

#include <fstream>
#include <iostream>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/lifecycle/shutdown.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "platform/desktop/control_commands.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/driver_commands.h"
#include "platform/desktop/driver_dumps.h"
#include "platform/desktop/editor/editor_driver.h"
#include "platform/desktop/frame_driver.h"
#include "platform/desktop/game_commands.h"
#include "platform/desktop/headless_player.h"
#include "platform/desktop/host_messenger.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/touch_command.h"

namespace desktop {

// A script that cannot be opened gives 2 before any command has run. A file really called "-" has
// to be given as "./-".
int runScript(Driver& driver, const std::string& path) {
    if (path == "-") return driver.run(std::cin, "standard input");
    std::ifstream file(path);
    if (!file) {
        std::cerr << "driver: cannot read the script " << path << "\n";
        return 2;
    }
    return driver.run(file, path);
}

namespace {

int runPlayer(const LaunchOptions& options) {
    const HeadlessPlayer& player = headlessPlayer();
    // Calling an empty std::function throws, so a program without a player ends here with 2.
    if (!player) {
        std::cerr << "game: --autoplay: this build carries no player\n";
        return 2;
    }
    return player(options, std::cout);
}

}  // namespace

// Both callers add the editor's entries themselves, because those also need the launch options.
void addDriverEntries(Driver& driver, HostMessenger& host) {
    addStandardCommands(driver);
    addStandardDumps(driver, host);
    addGameCommands(driver, host.answers());
    addFrameEntries(driver);
    addControlEntries(driver);
    addTouchCommand(driver);
}

int runHeadless(const LaunchOptions& options, HostMessenger& host) {
    engine::LogSink::instance().setEcho(options.verbose);
    engine::Audio::instance().useRecordingDevice();
    engine::NullRenderer renderer;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&renderer);
    ScreenSize screen = options.screen.value_or(ScreenSize{800, 1280});
    director.setFrameSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    Driver driver(std::cout);
    addDriverEntries(driver, host);
    addEditorEntries(driver, options);
    // The parser of --autoplay accepts levels from 1 up, so 0 can only mean that the option was
    // not given.
    const bool autoplay = options.autoplayFirst > 0;
    host.setKeeping(!autoplay);
    int code = autoplay ? runPlayer(options) : runScript(driver, options.script);
    // The renderer below goes with this frame; the scenes drawing on it go first.
    engine::shutdown();
    return code;
}

}  // namespace desktop
