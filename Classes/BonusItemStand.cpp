/*
 * Shows the session's bonus item beside the cannon and turns it into its effect when spent. build
 * must come first: it stores pointers to the cannon, session and sound, which have to outlive the
 * stand, and spend uses them unchecked. A tap is tested with holds, then spend applies the item
 * and calls takeAway, after which box is empty.
 */
#include "BonusItemStand.h"

#include "CannonQueue.h"
#include "FrameSound.h"
#include "LevelSession.h"
#include "SDKUtil.h"
#include "engine/core/actions.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite.h"
#include "rules/bonus_items.h"
#include "rules/bubble_codes.h"
#include "utils/Pictures.h"

namespace {

constexpr float kLongLine = 1600;
constexpr engine::Vec2 kSpentItemTarget{360, 365};

}  // namespace

void BonusItemStand::build(engine::Node& cannonLayer, CannonQueue& cannon, LevelSession& session,
                           const FrameSound& sound) {
    m_cannon = &cannon;
    m_session = &session;
    m_sound = &sound;
    // Without an item the pointers are still set but no picture exists, so box answers nothing.
    if (session.bonusItem() <= 0) return;
    addPicture(&cannonLayer, "xiaodao.png", {612, 300});
    m_picture = engine::Sprite::createWithFile(rules::bonusItemPicture(session.bonusItem()));
    m_picture->setPosition(612, 365);
    cannonLayer.addChild(m_picture, 5);
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("Default/defaultParticle.plist");
    sparkle->setPosition(40, 40);
    sparkle->setScale(2.5f);
    m_picture->addChild(sparkle, -1);
    // The two moves cancel out, so the item does not drift however long it bobs.
    m_picture->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1, {0, 10}), engine::MoveBy::create(1, {0, -10}),
                                  engine::Delay::create(0.2f)})));
}

bool BonusItemStand::holds(engine::Vec2 layerPoint) const {
    const std::optional<engine::Rect> item = box();
    return item && item->contains(layerPoint);
}

std::optional<engine::Rect> BonusItemStand::box() const {
    if (!m_session || m_session->bonusItem() < 1 || !m_picture) return std::nullopt;
    // Taken afresh on each call, so the box follows the bobbing.
    return m_picture->boundingBox();
}

void BonusItemStand::spend() {
    m_sound->playEffect("music/shot.mp3");
    // Read before takeAway, which clears the session's item; the usage event below still needs the
    // number.
    const int item = m_session->bonusItem();
    if (item == rules::kAimingLineItem) {
        m_cannon->setLineLength(kLongLine);
        m_cannon->showAimingLine();
    } else if (item == rules::kColorBallItem) {
        m_cannon->loadColourBall();
    } else if (item == rules::kFireBombItem) {
        m_cannon->loadSpecial(rules::kFireBomb);
    }
    takeAway();
    if (rules::isBonusItem(item)) SDKUtil::getInstance()->addUserEvent("use", rules::bonusItem(item).event);
}

void BonusItemStand::takeAway() {
    m_session->spendBonusItem();
    if (!m_picture) return;
    // The endless bobbing would otherwise go on moving the picture during its slide.
    m_picture->stopAllActions();
    m_picture->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(0.1f, kSpentItemTarget),
                                                         engine::FadeTo::create(0.1f, 150)}),
                                  engine::RemoveSelf::create()}));
    // Forgotten at once, though the picture slides for another 0.1 seconds: RemoveSelf then leaves
    // no stale pointer, and a second call stops at the check above.
    m_picture = nullptr;
}
