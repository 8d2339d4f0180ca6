/*
 * Stands in for a real renderer in tests that ask what was drawn rather than how it looks. The
 * drawing and clipping overrides append a Call through record() and fill in just the fields that
 * apply, so calls holds them in the order they arrived. Tests read calls directly or through
 * names() and firstDraw().
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/renderer.h"
#include "engine/render/headless_texture.h"

namespace engine::test {

// Keeps every call it gets, draws nothing.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        std::string what;
        const TextureHandle* texture = nullptr;
        // Copied out of the caller's array, so a test can read them after the draw has returned.
        std::vector<Vertex> vertices;
        int indexCount = 0;
        BlendMode mode = BlendMode::Normal;
        bool inverted = false;
        float threshold = 0;
        Rect area;
    };

    std::unique_ptr<TextureHandle> createTexture(int, int, const uint8_t*) override {
        // Size and pixels are ignored, and the call leaves no entry in calls.
        return std::make_unique<HeadlessTexture>();
    }
    void beginFrame(Size, Color4) override { record("beginFrame"); }
    void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount, const uint16_t*,
                       int indexCount, BlendMode mode) override {
        ++drawCalls_;
        Call& call = record("draw");
        call.texture = tex;
        call.vertices.assign(vertices, vertices + vertexCount);
        call.indexCount = indexCount;
        call.mode = mode;
    }
    void endFrame() override { record("endFrame"); }
    void beginStencil() override { record("beginStencil"); }
    void beginClipped(bool inverted, float threshold) override {
        Call& call = record("beginClipped");
        call.inverted = inverted;
        call.threshold = threshold;
    }
    void endClip() override { record("endClip"); }
    void beginClipRect(const Rect& area) override { record("beginClipRect").area = area; }
    void endClipRect() override { record("endClipRect"); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
    const Call& firstDraw() const {
        for (const Call& c : calls)
            if (c.what == "draw") return c;
        // Without a draw the result is an empty Call, static so that the reference outlives the
        // function.
        static const Call none;
        return none;
    }

    std::vector<Call> calls;

private:
    // The reference holds only until the next record(), since a growing vector may move its
    // elements.
    Call& record(const char* what) {
        calls.emplace_back();
        calls.back().what = what;
        return calls.back();
    }
};

}  // namespace engine::test
