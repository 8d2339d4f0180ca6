#include "BubbleLook.h"

#include "GameZone.h"
#include "engine/anim/armature.h"
#include "engine/render/sprite.h"
#include "utils/Numbered.h"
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

void addBlueStone(engine::Node* holder) {
    engine::Armature* stone = addArmature(holder, "bluestone", 0);
    // Widened first: ten times a random int does not fit an int.
    stone->animation().gotoFrame(static_cast<float>(10LL * randomInt() % 6));
}

}  // namespace

std::string BubbleLook::pictureName(int code) { return numbered("ball%02d.png", code); }

const char* BubbleLook::dragonAnimation(int type) {
    if (type == 1) return "sblue";
    if (type == 2) return "sgreen";
    return "spink";
}

engine::Node* BubbleLook::create(int code) {
    engine::Node* node = nullptr;
    if (code == GameZone::kBlueStone) {
        node = holder({});
        addBlueStone(node);
    } else if (GameZone::isMagic(code)) {
        node = holder({});
        addArmature(node, "magicagentia", code - GameZone::kFirstMagic);
    } else {
        node = engine::Sprite::createWithFrameName(pictureName(code));
    }
    node->setTag(code);
    return node;
}

engine::Node* BubbleLook::createTrappedDragon(int type, bool mirrored) {
    engine::Node* node = holder({});
    engine::Armature* dragon = addArmature(node, dragonAnimation(type), 0);
    dragon->setTag(kDragonPictureTag);
    if (mirrored) dragon->setScaleX(-1);
    node->setTag(type);
    return node;
}

engine::Node* BubbleLook::createShot(int code) {
    engine::Node* node = nullptr;
    if (code == GameZone::kFireBomb || code == GameZone::kLightBomb) {
        node = holder(kShotHolderSize);
        addArmature(node, code == GameZone::kFireBomb ? "firebomb" : "lightbomb", 0);
        node->setCascadeOpacity(true);
    } else if (code == GameZone::kBlueStone) {
        node = holder(kShotHolderSize);
        addBlueStone(node);
    } else if (GameZone::isMagic(code)) {
        node = holder(kShotHolderSize);
        addArmature(node, "magicagentia", code - GameZone::kFirstMagic);
    } else if (code == GameZone::kTrappedDragon) {
        auto* glass = engine::Sprite::createWithFrameName(pictureName(GameZone::kGlass));
        auto* dragon = engine::Sprite::createWithFrameName(numbered("dragon%02d.png", 1 + randomInt() % 3));
        dragon->setPosition(glass->contentSize().width / 2, glass->contentSize().height / 2);
        glass->addChild(dragon);
        node = glass;
    } else {
        node = engine::Sprite::createWithFrameName(pictureName(code));
    }
    node->setTag(code);
    return node;
}

engine::Node* BubbleLook::createConverted(int code, engine::Sprite** picture) {
    engine::Node* container = holder({});
    *picture = engine::Sprite::createWithFrameName(pictureName(code));
    container->addChild(*picture, 0, kPictureTag);
    container->setTag(code);
    return container;
}
