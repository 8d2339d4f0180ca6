#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/geometry.h"

namespace engine {

// One vertex of a textured triangle, in design space.
struct Vertex {
    Vec2 pos;
    float u = 0, v = 0;
    Color4 color;
};

enum class BlendMode { Normal, Additive };

// A texture as the back end holds it (GPU texture, or just a size when headless).
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

// What a node draws through. Positions are in design space; the renderer maps
// the visible design rectangle onto its output.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Straight (non-premultiplied) RGBA8, rows top to bottom.
    virtual std::unique_ptr<TextureHandle> createTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual void beginFrame(Size visibleSize, Color4 clear) = 0;
    // tex may be null: the triangles are filled with their vertex colours.
    virtual void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, BlendMode mode) = 0;
    virtual void endFrame() = 0;

    // Clipping, nestable: draws between beginStencil and beginClipped make the
    // stencil (pixels whose alpha is above the threshold), draws until endClip
    // show only inside it, or only outside when inverted.
    virtual void beginStencil() = 0;
    virtual void beginClipped(bool inverted, float alphaThreshold) = 0;
    virtual void endClip() = 0;
    // Rectangular clipping, far cheaper than a stencil: draws until
    // endClipRect show only inside `area` (design space, inside any
    // rectangle already in force). Nestable with the stencil clips.
    virtual void beginClipRect(const Rect& area) = 0;
    virtual void endClipRect() = 0;

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

protected:
    int drawCalls_ = 0;
};

}  // namespace engine
