/*
 * Answers each texture request with an empty HeadlessTexture and ignores the pixels.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/headless_texture.h"

namespace engine {

std::unique_ptr<TextureHandle> NullRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    return std::make_unique<HeadlessTexture>();
}

}  // namespace engine
