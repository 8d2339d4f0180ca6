/*
 * Turns rectangles into vertices and triangle indices for Renderer::drawTriangles. add gathers
 * quads that share a texture and blend mode until draw sends them in one call; drawQuad sends a
 * single quad straight from the stack. Both get their vertex order from corners.
 */
#include "engine/render/quad_batch.h"

#include "engine/core/node.h"

namespace engine {
namespace {

// Two triangles that share the edge between corners 1 and 2.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

void QuadBatch::corners(Vertex* out, const Affine& world, const Rect& area, const Rect& uv, Color4 color) {
    // Bottom-left, bottom-right, top-left, top-right; the picture's top row is v = minY.
    out[0] = {world.apply({area.minX(), area.minY()}), uv.minX(), uv.maxY(), color};
    out[1] = {world.apply({area.maxX(), area.minY()}), uv.maxX(), uv.maxY(), color};
    out[2] = {world.apply({area.minX(), area.maxY()}), uv.minX(), uv.minY(), color};
    out[3] = {world.apply({area.maxX(), area.maxY()}), uv.maxX(), uv.minY(), color};
}

void QuadBatch::add(const Affine& world, const Rect& area, const Rect& uv, Color4 color) {
    // Indices have 16 bits, so one batch has room for 16384 quads, which is 65536 vertices.
    auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.resize(vertices_.size() + 4);
    corners(&vertices_[base], world, area, uv, color);
    // The second quad starts at vertex 4 and gets the indices 4, 5, 6, 6, 5, 7.
    for (uint16_t index : kQuadIndices) indices_.push_back(static_cast<uint16_t>(base + index));
}

void QuadBatch::draw(Renderer& renderer, const TextureHandle* texture, BlendMode mode) {
    if (empty()) return;
    renderer.drawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), mode);
    vertices_.clear();
    // Clearing keeps the allocated memory for the next round of quads.
    indices_.clear();
}

void QuadBatch::drawQuad(Renderer& renderer, const TextureHandle* texture, BlendMode mode,
                         const Affine& world, const Rect& area, const Rect& uv, Color4 color) {
    Vertex vertices[4];
    corners(vertices, world, area, uv, color);
    renderer.drawTriangles(texture, vertices, 4, kQuadIndices, 6, mode);
}

Color4 QuadBatch::tint(const Node& node) {
    Color3 c = node.color();
    return {c.r, c.g, c.b, node.displayedOpacity()};
}

}  // namespace engine
