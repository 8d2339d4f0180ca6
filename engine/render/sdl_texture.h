#pragma once

#include "engine/core/renderer.h"

struct SDL_Texture;

namespace engine {

// A texture of an SDL renderer; must not outlive it.
class SdlTexture final : public TextureHandle {
public:
    explicit SdlTexture(SDL_Texture* texture) : texture_(texture) {}
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    ~SdlTexture() override;
    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
};

}  // namespace engine
