#pragma once

#include "engine/core/geometry.h"
#include "engine/core/renderer.h"

namespace engine {

// A picture of rays drawn as only its rays: `count` wedges from its centre,
// each half of its share of the turn wide and centred on a multiple of it
// (the first along +x), and a small polygon around the centre where they
// meet. The empty halves between them, most of the picture, are not drawn:
// a turned picture costs its pixels on the software path. The pieces share
// their edges exactly, so no pixel is drawn twice.
class WedgeFan {
public:
    // As QuadBatch::drawQuad over the rectangle (0, 0) to `size`, v growing downwards.
    static void draw(Renderer& renderer, const TextureHandle* texture, BlendMode mode, const Affine& world,
                     Size size, const Rect& uv, Color4 color, int count);
};

}  // namespace engine
