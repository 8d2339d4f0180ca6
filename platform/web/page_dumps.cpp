// What the game holds, for the page's tests: the driver's dumps (scene, store, audio,
// log, board, frame), one JSON text a call, and whether the loop runs. They only read;
// nothing here plays.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "engine/core/director.h"
#include "platform/desktop/command_args.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/driver_dumps.h"
#include "platform/desktop/frame_driver.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* page_dump(const char* what) {
    static std::string text;
    std::ostringstream out;
    desktop::Driver driver(out);
    desktop::addGameDumps(driver);
    desktop::addFrameEntries(driver);
    desktop::CommandArgs args({});
    text = driver.dump(what ? what : "", args) ? out.str() : std::string();
    return text.c_str();
}

// Whether the game's loop runs: the background handler stops it, the foreground one starts it.
extern "C" EMSCRIPTEN_KEEPALIVE int page_animating() {
    return engine::Director::instance().isAnimating() ? 1 : 0;
}
