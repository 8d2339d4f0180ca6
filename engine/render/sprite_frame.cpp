/*
 * Ties a pixel rectangle to its texture and converts it to texture fractions. init stores nothing
 * unless the texture exists and holds the whole rectangle, which lets uvOf use the texture
 * unchecked.
 */
#include "engine/render/sprite_frame.h"

#include "engine/render/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, std::string name) {
    return makeObject<SpriteFrame>(texture, rect, std::move(name));
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& path) {
    Texture* texture = TextureCache::instance().load(path);
    if (!texture) return nullptr;
    return create(texture, Rect(0, 0, texture->size().width, texture->size().height), path);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, std::string name) {
    if (!texture) return false;
    // Touching the far edge counts as inside: in a texture 128 wide, x 64 with width 64 fits,
    // width 65 does not.
    bool inside = rect.minX() >= 0 && rect.minY() >= 0 && rect.size.width > 0 && rect.size.height > 0 &&
                  rect.maxX() <= texture->size().width && rect.maxY() <= texture->size().height;
    if (!inside) return false;
    texture_ = texture;
    rect_ = rect;
    name_ = std::move(name);
    return true;
}

// In a 128x64 texture, the 64x32 rectangle at (32, 0) gives (0.25, 0, 0.5, 0.5).
Rect SpriteFrame::uvOf(const Rect& pixels) const {
    Size t = texture_->size();
    return {pixels.minX() / t.width, pixels.minY() / t.height, pixels.size.width / t.width,
            pixels.size.height / t.height};
}

}  // namespace engine
