// What the game holds, for the page's tests: the driver's dumps (scene, store, audio,
// log, board, frame), one JSON text a call. They only read; nothing here plays.
#include <emscripten.h>

#include <sstream>
#include <string>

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
