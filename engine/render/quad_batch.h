#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/renderer.h"

namespace engine {

class Node;

// Textured rectangles, gathered and drawn through a renderer in one call.
class QuadBatch {
public:
    // area: a rectangle in node space, taken to design space by world.
    // uv: fractions of the texture, v growing downwards; a negative width
    // mirrors the picture.
    void add(const Affine& world, const Rect& area, const Rect& uv, Color4 color);
    // Draws the gathered quads (if any) and empties the batch.
    void draw(Renderer& renderer, const TextureHandle* texture, BlendMode mode);
    bool empty() const { return vertices_.empty(); }

    static void drawQuad(Renderer& renderer, const TextureHandle* texture, BlendMode mode,
                         const Affine& world, const Rect& area, const Rect& uv, Color4 color);
    // The node's colour at its displayed opacity.
    static Color4 tint(const Node& node);

private:
    static void corners(Vertex* out, const Affine& world, const Rect& area, const Rect& uv, Color4 color);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
