#include "platform/web/canvas_output.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/pixel_rects.h"
#include "engine/render/sdl_renderer.h"

namespace web {
namespace {

// The picture's ImageData is a view of the window's pixels; a new one is made when they
// move (another size, or the memory grew). The dirty rectangle keeps the copy to it.
EM_JS(void, putOnCanvas, (const uint8_t* pixels, int pitch, int height, int x, int y, int w, int h), {
    const canvas = Module["canvas"];
    let shown = Module["softwareCanvas"];
    const moved = !shown || shown.canvas != canvas || shown.buffer != HEAPU8.buffer;
    if (moved || shown.pixels != pixels || shown.pitch != pitch || shown.height != height) {
        const view = new Uint8ClampedArray(HEAPU8.buffer, pixels, pitch * height);
        shown = {
            canvas : canvas,
            buffer : HEAPU8.buffer,
            pixels : pixels,
            pitch : pitch,
            height : height,
            context : canvas.getContext("2d"),
            image : new ImageData(view, pitch / 4, height)
        };
        Module["softwareCanvas"] = shown;
    }
    if (shown.context) shown.context.putImageData(shown.image, 0, 0, x, y, w, h);
});

// The window's pixels have no alpha of their own (XBGR); the canvas takes the fourth byte
// as one.
void makeOpaque(SDL_Surface* surface, const SDL_Rect& area) {
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) row[x] |= 0xff000000u;
    }
}

// The page asks for a WebGL drawing buffer that is kept between frames.
EM_JS(int, glKeepsPixels, (), {
    return typeof GLctx != "undefined" && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
});

void show(SDL_Window* window, const std::vector<SDL_Rect>& redrawn) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (const SDL_Rect& r : redrawn) {
        const SDL_Rect area = engine::intersection(r, whole);
        if (engine::isEmpty(area)) continue;
        makeOpaque(surface, area);
        putOnCanvas(static_cast<const uint8_t*>(surface->pixels), surface->pitch, surface->h, area.x, area.y,
                    area.w, area.h);
    }
}

}  // namespace

void drawOnCanvas(engine::Renderer& renderer) {
    auto* sdlRenderer = dynamic_cast<engine::SdlRenderer*>(&renderer);
    if (!sdlRenderer) return;
    SDL_RendererInfo info{};
    SDL_Window* window = SDL_RenderGetWindow(sdlRenderer->output());
    if (!window || SDL_GetRendererInfo(sdlRenderer->output(), &info) != 0 || !info.name) return;
    if (std::strcmp(info.name, "software") == 0)
        sdlRenderer->setShowOutput([window](const std::vector<SDL_Rect>& redrawn) { show(window, redrawn); });
    else
        sdlRenderer->setOutputKeepsPixels(glKeepsPixels() != 0);
}

}  // namespace web
