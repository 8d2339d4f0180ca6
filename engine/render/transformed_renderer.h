#pragma once

#include <vector>

#include "engine/core/renderer.h"

namespace engine {

// Hands everything on to another renderer, with the drawn positions first
// taken through a transform: draws a node that has no parent as if it had one.
class TransformedRenderer : public Renderer {
public:
    TransformedRenderer(Renderer& target, const Affine& transform) : target_(target), transform_(transform) {}

    std::unique_ptr<TextureHandle> createTexture(int width, int height, const uint8_t* rgba) override {
        return target_.createTexture(width, height, rgba);
    }
    void beginFrame(Size visibleSize, Color4 clear) override { target_.beginFrame(visibleSize, clear); }
    void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, BlendMode mode) override;
    void endFrame() override { target_.endFrame(); }
    void beginStencil() override { target_.beginStencil(); }
    void beginClipped(bool inverted, float alphaThreshold) override {
        target_.beginClipped(inverted, alphaThreshold);
    }
    void endClip() override { target_.endClip(); }
    // A rotated transform clips to the box around the turned rectangle.
    void beginClipRect(const Rect& area) override { target_.beginClipRect(transform_.applyRect(area)); }
    void endClipRect() override { target_.endClipRect(); }

private:
    Renderer& target_;
    Affine transform_;
    std::vector<Vertex> moved_;
};

}  // namespace engine
