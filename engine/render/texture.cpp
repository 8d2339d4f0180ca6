/*
 * Stores a picture's size and name and uploads its pixels through the current renderer, if there
 * is one.
 */
#include "engine/render/texture.h"

#include "engine/core/director.h"
#include "engine/render/headless_texture.h"

namespace engine {

Texture* Texture::create(int width, int height, const uint8_t* rgba, std::string path) {
    return makeObject<Texture>(width, height, rgba, std::move(path));
}

bool Texture::init(int width, int height, const uint8_t* rgba, std::string path) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    width_ = width;
    height_ = height;
    path_ = std::move(path);
    if (Renderer* renderer = Director::instance().renderer())
        handle_ = renderer->createTexture(width, height, rgba);
    // Also covers a renderer that returned no handle, so handle() is not null after a successful
    // init.
    if (!handle_) handle_ = std::make_unique<HeadlessTexture>();
    return true;
}

}  // namespace engine
