/*
 * A renderer that draws nothing and keeps the arguments of each triangle call, so tests can check
 * shapes, indices and blending without a graphics device.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/renderer.h"

namespace engine {

// Keeps what each drawTriangles call was given.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        const TextureHandle* texture;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        BlendMode mode;
    };

    std::unique_ptr<TextureHandle> createTexture(int, int, const uint8_t*) override {
        return std::make_unique<TextureHandle>();
    }
    void beginFrame(Size, Color4) override {}
    void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, BlendMode mode) override {
        ++drawCalls_;
        // The arrays are copied, so a recorded call stays readable after the caller's buffers are
        // gone; the texture is a bare pointer, which does not keep it alive.
        calls.push_back({tex, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, mode});
    }
    void endFrame() override {}
    void beginStencil() override {}
    void beginClipped(bool, float) override {}
    void endClip() override {}
    void beginClipRect(const Rect&) override {}
    void endClipRect() override {}

    std::vector<Call> calls;
};

}  // namespace engine
