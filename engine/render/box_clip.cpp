/*
 * Limits what a callback draws to a box, choosing between a clip rectangle and a stencil by the
 * transform. The callback runs once, between the matching begin and end calls.
 */
#include "engine/render/box_clip.h"

namespace engine {
namespace {

void drawBox(Renderer& renderer, const Affine& toWorld, const Rect& box) {
    const Vec2 corners[4] = {{box.minX(), box.minY()},
                             {box.maxX(), box.minY()},
                             {box.maxX(), box.maxY()},
                             {box.minX(), box.maxY()}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i].pos = toWorld.apply(corners[i]);
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, 4, indices, 6, BlendMode::Normal);
}

}  // namespace

void drawClippedToBox(Renderer& renderer, const Affine& toWorld, const Rect& box,
                      const std::function<void()>& draw) {
    // With both cross terms zero the mapped box stays parallel to the axes, so a plain rectangle
    // describes it exactly.
    if (toWorld.b == 0 && toWorld.c == 0) {
        renderer.beginClipRect(toWorld.applyRect(box));
        draw();
        renderer.endClipRect();
        return;
    }
    renderer.beginStencil();
    drawBox(renderer, toWorld, box);
    renderer.beginClipped(false, 0);
    draw();
    renderer.endClip();
}

}  // namespace engine
