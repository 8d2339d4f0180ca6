/*
 * Turns bubble codes into nodes: a code whose look has an animation gets an armature inside a
 * plain holder, while other codes are shown with still pictures. animatedLook chooses between the
 * two from the rules' looks, and the create functions differ in the holder's size and in what the
 * tag says.
 */
#include "BubbleLook.h"

#include "engine/anim/armature.h"
#include "engine/render/sprite.h"
#include "rules/bubble_looks.h"
#include "utils/Pictures.h"
#include "utils/Random.h"

namespace {

constexpr engine::Size kShotHolderSize{80, 80};

// The animation at the holder's centre, playing `animation`.
engine::Armature* addArmature(engine::Node* holder, const char* name, int animation) {
    const engine::Size size = holder->contentSize();
    return addAnimation(holder, name, animation, {size.width / 2, size.height / 2});
}

engine::Sprite* holder(engine::Size size) {
    auto* sprite = engine::Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

// The look's animation in a holder of `size`; a blue stone starts at a random frame.
engine::Node* animated(const rules::BubbleLook& look, int code, engine::Size size) {
    engine::Node* node = holder(size);
    // Without a random frame, the animation index is the code's place counted from look.first: a
    // code two above it plays animation 2.
    engine::Armature* armature = addArmature(node, look.animation, look.randomFrame ? 0 : code - look.first);
    // Widened first: ten times a random int does not fit an int.
    if (look.randomFrame) armature->animation().gotoFrame(static_cast<float>(10LL * randomInt() % 6));
    return node;
}

// The look of a code with an animation, or null for a picture.
const rules::BubbleLook* animatedLook(int code) {
    const rules::BubbleLook* look = rules::lookOf(code);
    return look && look->animation ? look : nullptr;
}

}  // namespace

std::string BubbleLook::pictureName(int code) { return rules::bubblePicture(code); }

const char* BubbleLook::dragonAnimation(int type) { return rules::trappedDragonAnimation(type); }

engine::Node* BubbleLook::create(int code) {
    const rules::BubbleLook* look = animatedLook(code);
    // The holder is empty in size, so its centre, and with it the animation, lies on the node's
    // origin.
    engine::Node* node =
        look ? animated(*look, code, {}) : engine::Sprite::createWithFrameName(pictureName(code));
    node->setTag(code);
    return node;
}

engine::Node* BubbleLook::createTrappedDragon(int type, bool mirrored) {
    engine::Node* node = holder({});
    engine::Armature* dragon = addArmature(node, dragonAnimation(type), 0);
    dragon->setTag(kDragonPictureTag);
    // Mirrors the animation alone and leaves the holder's own scale untouched.
    if (mirrored) dragon->setScaleX(-1);
    node->setTag(type);
    return node;
}

engine::Node* BubbleLook::createShot(int code) {
    engine::Node* node = nullptr;
    if (const rules::BubbleLook* look = animatedLook(code)) {
        // The 80 by 80 holder puts the animation at (40, 40) and gives BoardEffects::dockLight a
        // centre to light.
        node = animated(*look, code, kShotHolderSize);
        if (look->shotOnly) node->setCascadeOpacity(true);
    } else if (code == rules::kTrappedDragon) {
        // The face is random and only for show: the tag set below keeps the trapped-dragon code,
        // not the type drawn.
        auto* glass = engine::Sprite::createWithFrameName(pictureName(rules::kGlass));
        auto* dragon = engine::Sprite::createWithFrameName(
            rules::dragonFacePicture(1 + randomInt() % rules::kDragonTypes));
        dragon->setPosition(glass->contentSize().width / 2, glass->contentSize().height / 2);
        glass->addChild(dragon);
        node = glass;
    } else {
        node = engine::Sprite::createWithFrameName(pictureName(code));
    }
    node->setTag(code);
    return node;
}

// picture must not be null, as it is written without a test. The bubble code goes on the
// container, while kPictureTag finds the child inside it.
engine::Node* BubbleLook::createConverted(int code, engine::Sprite** picture) {
    engine::Node* container = holder({});
    *picture = engine::Sprite::createWithFrameName(pictureName(code));
    container->addChild(*picture, 0, kPictureTag);
    container->setTag(code);
    return container;
}
