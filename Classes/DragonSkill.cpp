/*
 * Charges the dragon's skill and carries it out for whichever dragon the level has. Charges go to
 * the session, which decides when the skill is full, while the egg and the dragon only show it.
 * Using the skill empties the charge and then branches by dragon: blue acts at once, green loads a
 * bomb into the cannon, and pink waits for the player's scratch. build must run first, and
 * addDragon before a skill fills or is used, since both play the dragon's animation.
 */
#include "DragonSkill.h"

#include "CannonQueue.h"
#include "FrameSound.h"
#include "GameZone.h"
#include "LevelSession.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/render/color_layer.h"
#include "rules/bubble_codes.h"
#include "utils/GuideHand.h"
#include "utils/Later.h"
#include "utils/Pictures.h"
#include "utils/Sound.h"

namespace {

// The skill egg's hop: a tall one lands the egg on the dragon's face.
constexpr float kSkillHop = 24;
constexpr int kIdleAnimation = 1;
constexpr int kBlueSkillAnimation = 2;
constexpr int kReadyAnimation = 3;

// The pink dragon's swiping hand and dark layer.
constexpr const char* kFingerName = "Finger";
constexpr const char* kSkillLayerName = "skilllayer";
constexpr engine::Vec2 kSwipeFrom{144, 896};
constexpr engine::Vec2 kSwipeTo{576, 896};

}  // namespace

void DragonSkill::build(engine::Node& frame, engine::Node& cannonLayer, GameZone& board, CannonQueue& cannon,
                        LevelSession& session, const FrameSound& sound, BubbleDragonType dragon) {
    // These are plain pointers that own nothing, so the objects passed in must outlive this one.
    m_frame = &frame;
    m_layer = &cannonLayer;
    m_board = &board;
    m_cannon = &cannon;
    m_session = &session;
    m_sound = &sound;
    m_dragon = dragon;
    m_skillEgg.build(&cannonLayer, dragon);
}

void DragonSkill::addDragon(engine::Vec2 holder) {
    // The starting values serve any dragon that is neither blue nor green.
    const char* name = "honglong";
    engine::Vec2 offset{-70, 85};
    if (m_dragon == Dragon_Blue) {
        name = "lanlong";
        offset = {-80, 80};
    } else if (m_dragon == Dragon_Green) {
        name = "lv_long";
        offset = {-180, 100};
    }
    m_dragonAnimation = addAnimation(m_layer, name, 1, holder + offset, 5);
    // The negative x scale mirrors the dragon.
    m_dragonAnimation->setScale(-0.43f, 0.5f);
}

// --- the skill's charge ---

void DragonSkill::addSkillProgress() {
    // Without a bar the session is not charged either, so the skill can never fill this way.
    if (!m_skillEgg.hasBar()) return;
    m_session->chargeSkill();
    m_skillEgg.showCharge(m_session->skillCharge());
    if (!m_session->isSkillFull()) {
        m_skillEgg.pulse();
        return;
    }
    // Charges go on arriving after the egg is full; the flag keeps the ready animation and the
    // sound to the first one.
    if (m_skillFull) return;
    m_skillEgg.showFull();
    m_dragonAnimation->animation().playByIndex(kReadyAnimation);
    playStoredSound("music/power.mp3", true);
    m_skillFull = true;
}

void DragonSkill::chargeSkillTo(float charge) {
    if (!m_skillEgg.hasBar()) return;
    // Sets only the amount. m_skillFull and the ready animation follow from addSkillProgress, even
    // when the charge set here is a full one.
    m_session->setSkillCharge(charge);
    m_skillEgg.showCharge(charge);
}

// --- using the skill ---

void DragonSkill::useDragonSkill() {
    // Fullness is not tested here, so the caller must check it. Clearing the flag lets the next
    // full charge be announced again.
    m_skillFull = false;
    m_session->useSkill();
    m_skillEgg.showEmpty();
    if (m_dragon == Dragon_Blue)
        useBlueSkill();
    else if (m_dragon == Dragon_Green)
        useGreenSkill();
    else
        usePinkSkill();
}

void DragonSkill::useBlueSkill() {
    // The egg waits 0.12 seconds, rises 24 units and drops the same distance, so it is back in
    // place after 0.56 seconds.
    m_skillEgg.icon()->runAction(engine::Sequence::create(
        {engine::Delay::create(0.12f),
         engine::Ease::create(engine::MoveBy::create(0.24f, {0, kSkillHop}), engine::EaseCurve::QuartOut),
         engine::MoveBy::create(0.2f, {0, -kSkillHop})}));
    m_dragonAnimation->animation().playByIndex(kBlueSkillAnimation);
    m_board->useBluedragonSkill(kSkillLevel);
    m_sound->playEffect("music/dragon.mp3");
    // The frame runs this timer and the callback uses this object, which must therefore still
    // exist 1.2 seconds later.
    m_frame->runAction(later(1.2f, [this] { bluedragonResumeAnimation(); }));
}

void DragonSkill::bluedragonResumeAnimation() { m_dragonAnimation->animation().playByIndex(kIdleAnimation); }

// Whatever the cannon held gives way to the light bomb.
void DragonSkill::useGreenSkill() {
    m_dragonAnimation->animation().playByIndex(kIdleAnimation);
    // The skill takes effect only when the player fires the bomb, which goes through shoot like
    // any other loaded bubble.
    m_cannon->loadSpecial(rules::kLightBomb);
}

// Only sets the scene: the hand shows the swipe over and over, and the board is not touched until
// the player scratches.
void DragonSkill::usePinkSkill() {
    m_dragonAnimation->animation().playByIndex(kIdleAnimation);
    engine::Armature* hand = createGuideHand(kSwipeFrom);
    m_frame->addChild(hand, 100, kFingerName);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1, kSwipeTo), engine::MoveTo::create(0.2f, kSwipeFrom)})));
    engine::ColorLayer* shade = engine::ColorLayer::create({0, 0, 0, 100});
    // The shade has to start at the corner of the visible screen, which is converted because the
    // frame may lie elsewhere.
    shade->setPosition(m_frame->convertToNodeSpace(engine::Director::instance().visibleOrigin()));
    m_frame->addChild(shade, -7, kSkillLayerName);
    m_pinkScratch = true;
}

// Scratch points stay in world coordinates: the board converts them itself.
void DragonSkill::scratchBegan(engine::Vec2 location) {
    // The board is told that a scratch starts before it gets the first point. The index it returns
    // is ignored here and during moves; only the release looks at it.
    m_board->usePinkDragonSkillBegin();
    if (m_frame->boundingBox().contains(location)) m_board->getIndexOfTouchedBubble(location);
}

void DragonSkill::scratchMoved(engine::Vec2 location) {
    if (m_frame->boundingBox().contains(location)) m_board->getIndexOfTouchedBubble(location);
}

// Until a release finds a cell the skill keeps waiting.
void DragonSkill::scratchEnded(engine::Vec2 location) {
    if (m_board->getIndexOfTouchedBubble(location) >= 1) pinkdragonScratch();
}

void DragonSkill::pinkdragonScratch() {
    // Both nodes are found by the names usePinkSkill gave them, so the names must match.
    m_frame->removeChildByName(kSkillLayerName);
    m_frame->removeChildByName(kFingerName);
    m_board->usePinkDragonSkill(kSkillLevel);
    m_sound->playEffect("music/pinkdragon.mp3");
    // Ends the waiting state, so isPinkScratch no longer claims touches for picking bubbles.
    m_pinkScratch = false;
}
