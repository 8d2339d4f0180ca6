#pragma once

#include <utility>

#include "engine/core/renderer.h"
#include "engine/render/opacity_map.h"

struct SDL_Texture;

namespace engine {

// A texture of an SDL renderer; must not outlive it.
class SdlTexture final : public TextureHandle {
public:
    SdlTexture(SDL_Texture* texture, OpacityMap opacity);
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    ~SdlTexture() override;
    SDL_Texture* get() const { return texture_; }
    const OpacityMap& opacity() const { return opacity_; }
    // Unique for the life of the program, unlike the pointer.
    unsigned long long serial() const { return serial_; }

private:
    SDL_Texture* texture_;
    OpacityMap opacity_;
    unsigned long long serial_;
};

}  // namespace engine
