#pragma once

#include <SDL.h>

namespace engine {

// Where rectangles land on the software renderer's pixels: pure vertex
// arithmetic, no renderer needed.

// An upright rectangle of one colour: its edges, and its corners by where
// they sit, [right][bottom].
struct Upright {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const SDL_Vertex* at[2][2] = {};
    bool right(const SDL_Vertex& v) const { return v.position.x == x1; }
    bool bottom(const SDL_Vertex& v) const { return v.position.y == y1; }
    // The texture runs along the edges (it may be mirrored), not turned
    // within the rectangle as a turned atlas frame is.
    bool textureAlong() const;
};

// False for four vertices that are no upright rectangle of one colour.
bool findUpright(const SDL_Vertex* v, Upright& out);

// Which texels an upright picture shows on how many pixels; no source for any other shape.
struct Placement {
    SDL_Rect source{0, 0, 0, 0};
    int width = 0, height = 0;
    bool mirrorX = false, mirrorY = false;
};

enum class PixelFit {
    None,       // it covers no pixel centre: nothing of it is drawn
    Placed,     // drawn from its vertices as they now are
    Stretched,  // shown at another size or mirrored: drawn from a copy made for the placement
};

// Puts a quad's edges on the pixels GL would fill and, for a picture of
// `textureWidth` x `textureHeight` texels (0: none) shown at its own size,
// its texture coordinates on whole texels.
PixelFit placeOnPixels(SDL_Vertex* quad, int textureWidth, int textureHeight, Placement& placement);

// The texture coordinate of texel `texel` of `size`, as the software renderer reads it.
float texelAt(int texel, int size);

// A quad drawn from its stretched copy samples all of the copy.
void sampleWhole(SDL_Vertex* quad, int width, int height);

// Whether cutRectangle can cut these vertices: four of an upright rectangle of
// one colour whose texture runs along it.
bool cutsExactly(const SDL_Vertex* v, int count);

// An upright rectangle of one colour whose texture runs along it, cut
// to `r`; false (untouched) for any other shape. The cut corners sample the
// same texels as before, so the pixels inside `r` do not change.
bool cutRectangle(const SDL_Vertex* v, const SDL_Rect& r, SDL_Vertex* out);

}  // namespace engine
