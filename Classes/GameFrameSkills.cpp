// The frame's side of the bonus item and of the dragon's skill with its charge bar.
#include "GameFrame.h"
#include "GameZone.h"
#include "SDKUtil.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/render/color_layer.h"
#include "rules/bonus_items.h"
#include "utils/GuideHand.h"
#include "utils/Later.h"
#include "utils/Sound.h"

namespace {

constexpr float kLongLine = 1600;
constexpr engine::Vec2 kSpentItemTarget{360, 365};

// The skill egg's hop: a tall one lands the egg on the dragon's face.
constexpr float kSkillHop = 24;
// Positions in the dragon armature's animation list, as playByIndex() takes them. They have to
// follow the order of that list.
constexpr int kIdleAnimation = 1;
constexpr int kBlueSkillAnimation = 2;
constexpr int kReadyAnimation = 3;

// The pink dragon's swiping hand and dark layer.
constexpr const char* kFingerName = "Finger";
constexpr const char* kSkillLayerName = "skilllayer";
// On the 720 x 1280 frame the swipe runs from 20% to 80% of the width (144 / 720 and 576 / 720) at
// 70% of the height.
constexpr engine::Vec2 kSwipeFrom{144, 896};
constexpr engine::Vec2 kSwipeTo{576, 896};

}  // namespace

// --- the bonus item ---

void GameFrame::spendBonusItem() {
    m_sound.playEffect("music/shot.mp3");
    // Copied first, because takeAwayBonusItem() spends the item in the session while the usage
    // event at the end still needs its code.
    const int item = m_session.bonusItem();
    if (item == rules::kAimingLineItem) {
        setLineLength(kLongLine);
        showAimingLine();
    } else if (item == rules::kColorBallItem) {
        useColorBall();
    } else if (item == rules::kFireBombItem) {
        useBomb();
    }
    takeAwayBonusItem();
    // A code that matched no branch above has no effect but is still taken away; this check keeps
    // it out of the item table.
    if (rules::isBonusItem(item)) SDKUtil::getInstance()->addUserEvent("use", rules::bonusItem(item).event);
}

void GameFrame::takeAwayBonusItem() {
    m_session.spendBonusItem();
    // The session's item is spent even when there is no picture to animate.
    if (!m_bonusItemPicture) return;
    m_bonusItemPicture->stopAllActions();
    m_bonusItemPicture->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(0.1f, kSpentItemTarget),
                                                         engine::FadeTo::create(0.1f, 150)}),
                                  engine::RemoveSelf::create()}));
    // The node removes itself after the 0.1 second flight, so the pointer is dropped now and a
    // second call cannot reach it.
    m_bonusItemPicture = nullptr;
}

void GameFrame::useColorBall() { m_cannonQueue.loadColourBall(); }

void GameFrame::useBomb() { m_cannonQueue.loadSpecial(rules::kFireBomb); }

// --- the skill's charge ---

void GameFrame::addSkillProgress() {
    // Without a bar the charge is not counted either.
    if (!m_skillEgg.hasBar()) return;
    m_session.chargeSkill();
    m_skillEgg.showCharge(m_session.skillCharge());
    if (!m_session.isSkillFull()) {
        m_skillEgg.pulse();
        return;
    }
    // The flag holds from the first full charge until useDragonSkill(), so further charges do not
    // restart the ready animation and its sound.
    if (m_skillFull) return;
    m_skillEgg.showFull();
    m_dragonAnimation->animation().playByIndex(kReadyAnimation);
    playStoredSound("music/power.mp3", true);
    m_skillFull = true;
}

// Sets the charge instead of adding to it, and leaves out the ready animation and m_skillFull;
// those come only through addSkillProgress().
void GameFrame::chargeSkillTo(float charge) {
    if (!m_skillEgg.hasBar()) return;
    m_session.setSkillCharge(charge);
    m_skillEgg.showCharge(charge);
}

// --- using the skill ---

void GameFrame::useDragonSkill() {
    m_skillFull = false;
    m_session.useSkill();
    m_skillEgg.showEmpty();
    // Any dragon that is neither blue nor green gets the pink skill.
    if (m_dragon == Dragon_Blue)
        useBlueSkill();
    else if (m_dragon == Dragon_Green)
        useGreenSkill();
    else
        usePinkSkill();
}

void GameFrame::useBlueSkill() {
    // The hop takes 0.12 + 0.24 + 0.2 = 0.56 seconds, and its two moves cancel out, so the egg
    // ends where it began.
    m_skillEgg.icon()->runAction(engine::Sequence::create(
        {engine::Delay::create(0.12f),
         engine::Ease::create(engine::MoveBy::create(0.24f, {0, kSkillHop}), engine::EaseCurve::QuartOut),
         engine::MoveBy::create(0.2f, {0, -kSkillHop})}));
    m_dragonAnimation->animation().playByIndex(kBlueSkillAnimation);
    m_board->useBluedragonSkill(kSkillLevel);
    m_sound.playEffect("music/dragon.mp3");
    runAction(later(1.2f, [this] { bluedragonResumeAnimation(); }));
}

void GameFrame::bluedragonResumeAnimation() { m_dragonAnimation->animation().playByIndex(kIdleAnimation); }

// Whatever the cannon held gives way to the light bomb.
void GameFrame::useGreenSkill() {
    m_dragonAnimation->animation().playByIndex(kIdleAnimation);
    m_cannonQueue.loadSpecial(rules::kLightBomb);
}

void GameFrame::usePinkSkill() {
    m_dragonAnimation->animation().playByIndex(kIdleAnimation);
    engine::Armature* hand = createGuideHand(kSwipeFrom);
    addChild(hand, 100, kFingerName);
    // The sweep never ends by itself; it stops when pinkdragonScratch() removes the hand by name.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1, kSwipeTo), engine::MoveTo::create(0.2f, kSwipeFrom)})));
    engine::ColorLayer* shade = engine::ColorLayer::create({0, 0, 0, 100});
    // The shade is a child of the scaled, centred frame, so the screen's corner has to be
    // converted into the frame's space.
    shade->setPosition(convertToNodeSpace(engine::Director::instance().visibleOrigin()));
    addChild(shade, -7, kSkillLayerName);
    m_pinkScratch = true;
}

// Scratch points stay in world coordinates: the board converts them itself.
void GameFrame::scratchBegan(engine::Vec2 location) {
    // Sent for each touch that begins a scratch, even one outside the frame; only the bubble
    // lookup depends on the box.
    m_board->usePinkDragonSkillBegin();
    if (boundingBox().contains(location)) m_board->getIndexOfTouchedBubble(location);
}

void GameFrame::scratchMoved(engine::Vec2 location) {
    if (boundingBox().contains(location)) m_board->getIndexOfTouchedBubble(location);
}

// Until a release finds a cell the skill keeps waiting.
void GameFrame::scratchEnded(engine::Vec2 location) {
    // A result below 1 leaves the hand, the shade and m_pinkScratch in place for another swipe.
    if (m_board->getIndexOfTouchedBubble(location) >= 1) pinkdragonScratch();
}

void GameFrame::pinkdragonScratch() {
    removeChildByName(kSkillLayerName);
    removeChildByName(kFingerName);
    m_board->usePinkDragonSkill(kSkillLevel);
    m_sound.playEffect("music/pinkdragon.mp3");
    m_pinkScratch = false;
}
