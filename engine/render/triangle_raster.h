#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

// 32-bit pixels in memory, with where each channel sits (no alpha: the
// pixels are opaque).
struct RasterPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    int rShift = 0, gShift = 8, bShift = 16, aShift = 24;
    bool alpha = true;
};

// Draws turned and free-form triangles straight into pixels: the pixel
// centres inside each triangle, as GL fills them, shared edges drawn once;
// the nearest texel, clamped at the texture's edge, as SDL's software
// renderer samples; the vertex colours interpolated and multiplied in. SDL
// draws such triangles through an intermediate surface the size of each
// triangle's box, several times the cost.
class TriangleRaster {
public:
    // Describes pixels of a format of 32 bits a pixel; false for any other.
    static bool describe(Uint32 format, void* pixels, int pitchBytes, int width, int height,
                         RasterPixels& out);

    // Triangles of `vertices` by `indices`, inside `clip`; `texture` null for
    // plain colour.
    static void draw(RasterPixels& target, const SDL_Rect& clip, const RasterPixels* texture,
                     const SDL_Vertex* vertices, const int* indices, int indexCount, SDL_BlendMode blend);
};

}  // namespace engine
