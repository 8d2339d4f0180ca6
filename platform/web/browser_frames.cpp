#include "platform/web/browser_frames.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/platform/log.h"

namespace web {
namespace {

desktop::DesktopWindow* running = nullptr;

void frame() {
    EM_ASM({
        if (Module.onGameFrame) Module.onGameFrame();
    });
    if (running && !running->step()) {
        // The page stays; the game only stops drawing.
        emscripten_cancel_main_loop();
        running = nullptr;
    }
}

}  // namespace

void runInBrowser(desktop::DesktopWindow& window) {
    running = &window;
    window.startFrames(std::nullopt, {});
    // 0: the browser's own frame rate; true: main never returns.
    emscripten_set_main_loop(frame, 0, true);
    std::abort();
}

}  // namespace web

// The page calls this as soon as it is hidden or shown again: a hidden page gets no
// more frames, so the game's background notice must not wait for the next one.
extern "C" EMSCRIPTEN_KEEPALIVE void page_visibility_changed() {
    if (web::running) web::running->pollEvents();
}
