#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/renderer.h"

namespace engine {

// Draws through an SDL renderer the host made (and presents after endFrame).
// The visible design rectangle fills the renderer's whole output, y flipped;
// the host sets no logical size or scale of its own. Consecutive triangles of
// one texture and blend mode go out as one geometry call, each counted as a
// draw call. Clipping renders the mask and the clipped children into
// offscreen targets and combines them with custom blend modes.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    std::unique_ptr<TextureHandle> createTexture(int width, int height, const uint8_t* rgba) override;
    void beginFrame(Size visibleSize, Color4 clear) override;
    void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, BlendMode mode) override;
    void endFrame() override;
    void beginStencil() override;
    void beginClipped(bool inverted, float alphaThreshold) override;
    void endClip() override;

    // Writes the frame just drawn as a PNG; call after endFrame, before presenting.
    bool saveScreenshot(const std::string& path);
    // False where the back end lacks custom blending (software rendering):
    // stencils are then skipped and clipped children drawn whole.
    bool canClip() const { return canClip_; }

private:
    struct Clip {
        SDL_Texture* previous = nullptr;
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
        bool inverted = false;
        bool wasDropping = false;
    };

    void flush();
    bool probeClipping();
    SDL_Texture* takeTarget();
    void giveBack(SDL_Texture* target);
    void renderTo(SDL_Texture* target);
    void applyThreshold(float threshold);
    void fillTarget(SDL_BlendMode mode, uint8_t alpha);

    SDL_Renderer* renderer_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float visibleHeight_ = 0;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchMode_ = BlendMode::Normal;

    std::vector<Clip> clips_;
    std::vector<SDL_Texture*> spareTargets_;
    // While a stencil that cannot be made is being drawn.
    bool dropping_ = false;
    bool canClip_ = false;
};

}  // namespace engine
