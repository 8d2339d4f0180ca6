/*
 * Creates a sprite or an armature, sets its position and adds it to the parent, returning it for
 * further changes.
 */
#include "utils/Pictures.h"

engine::Sprite* addPicture(engine::Node* parent, const std::string& frame, engine::Vec2 at, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(frame);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Armature* addAnimation(engine::Node* parent, const char* name, int animation, engine::Vec2 at,
                               int z) {
    engine::Armature* armature = engine::Armature::create(name);
    // The movement is picked by its index within the armature, not by name.
    armature->animation().playByIndex(animation);
    armature->setPosition(at);
    parent->addChild(armature, z);
    return armature;
}
