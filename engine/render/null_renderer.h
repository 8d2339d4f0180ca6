/*
 * Implements the Renderer interface with overrides that produce no picture, so that a scene can
 * run its whole drawing path without a screen. Only drawTriangles leaves a trace, by counting.
 */
#pragma once

#include "engine/core/renderer.h"

namespace engine {

// Draws nothing; counts the draw calls (headless runs, tests, benchmarks).
class NullRenderer : public Renderer {
public:
    std::unique_ptr<TextureHandle> createTexture(int width, int height, const uint8_t* rgba) override;
    void beginFrame(Size visibleSize, Color4 clear) override {}
    void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, BlendMode mode) override {
        // Nothing in this class resets the count, not even beginFrame.
        ++drawCalls_;
    }
    void endFrame() override {}
    void beginStencil() override {}
    void beginClipped(bool inverted, float alphaThreshold) override {}
    void endClip() override {}
    void beginClipRect(const Rect& area) override {}
    void endClipRect() override {}
};

}  // namespace engine
