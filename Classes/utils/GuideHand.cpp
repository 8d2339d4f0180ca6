/*
 * Builds the hand's armature and, for the delayed entry, puts it on its parent hidden.
 */
#include "utils/GuideHand.h"

#include "engine/core/actions.h"

engine::Armature* createGuideHand(engine::Vec2 at) {
    engine::Armature* hand = engine::Armature::create("NewAnimation");
    hand->animation().playByIndex(1);
    hand->setPosition(at);
    return hand;
}

void fadeInGuideHand(engine::Node* parent, engine::Vec2 at, float delay) {
    engine::Armature* hand = createGuideHand(at);
    // Hidden from the start, so nothing shows during the delay before the 0.3-second fade.
    hand->setOpacity(0);
    parent->addChild(hand, 10, "shou");
    hand->runAction(engine::Sequence::create({engine::Delay::create(delay), engine::FadeIn::create(0.3f)}));
}
