/*
 * Shows a SpriteFrame over the node's content rectangle. The name, file and picture setters each
 * look up a frame and pass it to showFrame, which lets only a non-null one reach setFrame, so a
 * failed lookup changes nothing. draw reads the frame, content size and flags afresh on each call.
 */
#include "engine/render/sprite.h"

#include "engine/platform/log.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/wedge_fan.h"

namespace engine {

Sprite* Sprite::create() { return makeObject<Sprite>(); }

Sprite* Sprite::createWithFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->setFrameName(name);
    return sprite;
}

Sprite* Sprite::createWithFile(const std::string& path) {
    Sprite* sprite = create();
    sprite->setFile(path);
    return sprite;
}

Sprite* Sprite::createWithPicture(const std::string& name) {
    Sprite* sprite = create();
    sprite->setPicture(name);
    return sprite;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

std::string Sprite::resourceName() const { return frame_ ? frame_->name() : std::string(); }

Texture* Sprite::texture() const { return frame_ ? frame_->texture() : nullptr; }

bool Sprite::setFrameName(const std::string& name) {
    SpriteFrame* found = SpriteFrameCache::instance().frame(name);
    if (!found) log("Sprite: no frame named %s", name.c_str());
    return showFrame(found);
}

bool Sprite::setFile(const std::string& path) { return showFrame(SpriteFrame::createWithFile(path)); }

bool Sprite::setPicture(const std::string& name) {
    return showFrame(SpriteFrameCache::instance().picture(name));
}

bool Sprite::showFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setFrame(frame);
    return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
    frame_ = frame;
    // Overwrites the content size, so a caller wanting another size must set it after the picture.
    if (frame) setContentSize(frame->size());
}

void Sprite::draw(Renderer& renderer) {
    if (!frame_) return;
    Rect uv = frame_->uvRect();
    // Mirrors by starting at the right edge with a negative width: u from 0.25 to 0.75 becomes
    // 0.75 with width -0.5, running back to 0.25.
    if (flippedX_) uv = Rect(uv.maxX(), uv.minY(), -uv.size.width, uv.size.height);
    Size size = contentSize();
    // A flipped sprite takes the ordinary quad below even when wedges_ is set.
    if (wedges_ > 0 && !flippedX_) {
        WedgeFan::draw(renderer, frame_->texture()->handle(), blend_, nodeToWorld(), size, uv,
                       QuadBatch::tint(*this), wedges_);
        return;
    }
    // The uv covers the whole frame whatever the content size, so a different size stretches the
    // picture.
    QuadBatch::drawQuad(renderer, frame_->texture()->handle(), blend_, nodeToWorld(),
                        Rect(0, 0, size.width, size.height), uv, QuadBatch::tint(*this));
}

}  // namespace engine
