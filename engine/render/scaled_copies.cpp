/*
 * Caches pictures already stretched, mirrored or tinted, as textures rendered on the same SDL
 * renderer. get looks a copy up by its key or has make draw it, and marks it as used. endFrame
 * erases unmarked copies and clears the marks, so a pointer from get holds only while each frame
 * asks for that copy again.
 */
#include "engine/render/scaled_copies.h"

#include "engine/platform/log.h"

namespace engine {

const SdlTexture* ScaledCopies::get(const SdlTexture& from, const SDL_Rect& source, int width, int height,
                                    bool mirrorX, bool mirrorY, SDL_Color tint) {
    Uint32 tinted = static_cast<Uint32>(tint.r) << 24 | static_cast<Uint32>(tint.g) << 16 |
                    static_cast<Uint32>(tint.b) << 8 | tint.a;
    // The key lists all that shapes the copy's pixels; with a part left out, a copy made for
    // another size or tint would be returned.
    Key key{from.serial(), source.x, source.y, source.w, source.h, width, height, mirrorX, mirrorY, tinted};
    auto found = copies_.find(key);
    if (found == copies_.end()) {
        std::unique_ptr<SdlTexture> texture = make(from, source, width, height, mirrorX, mirrorY, tint);
        // A failure is not stored, so the next request tries again.
        if (!texture) return nullptr;
        found = copies_.emplace(key, Copy{std::move(texture), false}).first;
    }
    found->second.used = true;
    return found->second.texture.get();
}

void ScaledCopies::endFrame() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = copies_.erase(it);
        }
    }
}

std::unique_ptr<SdlTexture> ScaledCopies::make(const SdlTexture& from, const SDL_Rect& source, int width,
                                               int height, bool mirrorX, bool mirrorY, SDL_Color tint) {
    // In the picture's own format: drawing the copy then costs what drawing the picture did.
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(from.get(), &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) {
        log("ScaledCopies: cannot make a %d x %d copy: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* original = from.get();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // The texels, alpha included, have to arrive unchanged: blending would mix them with the new
    // target's contents, and a leftover colour or alpha modulation would be baked into the copy.
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(original, 255, 255, 255);
    SDL_SetTextureAlphaMod(original, 255);
    SDL_SetRenderTarget(renderer_, copy);
    auto flip = static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) |
                                              (mirrorY ? SDL_FLIP_VERTICAL : 0));
    SDL_RenderCopyEx(renderer_, original, &source, nullptr, 0, nullptr, flip);
    if (tint.a) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRect(renderer_, nullptr);
    }
    // The caller may be in the middle of drawing to another target, so that one is put back.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    // The empty OpacityMap claims no opaque area for the copy.
    return std::make_unique<SdlTexture>(copy, OpacityMap());
}

}  // namespace engine
