#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <tuple>

#include "engine/render/sdl_texture.h"

namespace engine {

// Pictures shown at another size than their texels (or mirrored, or under a
// tint), stretched once into a texture of the size they are shown at, the
// tint laid over. Drawing the copy is a plain blit, and a blit can be cut to
// any rectangle with the same pixels inside it, where a stretch cut to a
// rectangle samples differently. A copy lives while consecutive frames use it.
class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // `source` texels of `from`, shown `width` x `height` pixels, mirrored as
    // asked, under `tint` (alpha 0: none); null when no texture can be made.
    const SdlTexture* get(const SdlTexture& from, const SDL_Rect& source, int width, int height, bool mirrorX,
                          bool mirrorY, SDL_Color tint);
    // Drops the copies the frame just recorded did not use.
    void endFrame();
    std::size_t size() const { return copies_.size(); }

private:
    using Key = std::tuple<unsigned long long, int, int, int, int, int, int, bool, bool, Uint32>;
    struct Copy {
        std::unique_ptr<SdlTexture> texture;
        bool used = false;
    };
    std::unique_ptr<SdlTexture> make(const SdlTexture& from, const SDL_Rect& source, int width, int height,
                                     bool mirrorX, bool mirrorY, SDL_Color tint);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
};

}  // namespace engine
