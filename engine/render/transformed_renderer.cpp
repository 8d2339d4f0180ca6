/*
 * Copies the vertices into a buffer reused between calls, moves the copies and passes them on,
 * leaving the caller's array untouched.
 */
#include "engine/render/transformed_renderer.h"

namespace engine {

void TransformedRenderer::drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                                        const uint16_t* indices, int indexCount, BlendMode mode) {
    moved_.assign(vertices, vertices + vertexCount);
    for (Vertex& v : moved_) v.pos = transform_.apply(v.pos);
    target_.drawTriangles(tex, moved_.data(), vertexCount, indices, indexCount, mode);
}

}  // namespace engine
