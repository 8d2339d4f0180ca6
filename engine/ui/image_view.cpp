/*
 * Shows one picture through a child sprite, with loadTexture setting the picture and the widget's
 * size together.
 */
#include "engine/ui/image_view.h"

#include "engine/render/sprite.h"

namespace engine {

ImageView* ImageView::create(const std::string& picture) { return makeObject<ImageView>(picture); }

bool ImageView::init(const std::string& picture) {
    if (!Widget::init()) return false;
    setCascadeOpacity(true);
    // Made even without a picture, so that loadTexture and resourceName have a sprite to work on.
    sprite_ = Sprite::create();
    if (!sprite_) return false;
    sprite_->setAnchorPoint({0, 0});
    addChild(sprite_);
    if (!picture.empty()) loadTexture(picture);
    return true;
}

std::string ImageView::resourceName() const { return sprite_->resourceName(); }

void ImageView::loadTexture(const std::string& picture) {
    sprite_->setPicture(picture);
    setContentSize(sprite_->contentSize());
}

}  // namespace engine
