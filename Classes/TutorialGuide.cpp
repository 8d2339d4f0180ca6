// The tutorial steps of the first levels: each stops play, points a hand at a
// spot and waits for a tap in the box around it.
#include "TutorialGuide.h"

#include "CannonQueue.h"
#include "FrameSound.h"
#include "GuideActions.h"
#include "LevelSession.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "rules/bonus_items.h"
#include "utils/GuideHand.h"
#include "utils/Later.h"

namespace {

constexpr const char* kHandName = "shou";
constexpr engine::Vec2 kCaptionAt{360, 62};
constexpr int kHandZ = 10;
constexpr int kGuideLayerZ = 9;
constexpr engine::Vec2 kBoxOffset{5, 75};
constexpr float kTurnSeconds = 0.3f;
constexpr float kHandFadeSeconds = 0.3f;
constexpr float kHandDelay = 0.5f;
constexpr int kGuidedSkillCharge = 80;

}  // namespace

void TutorialGuide::initGuide() {
    const int lockNum = PlayerProgress().get(StoreKeys::kLockNum);
    if (m.level == 4 && lockNum == 4) {
        stopPlayForGuide();
        const engine::Vec2 target{604.8f, 335};
        m.cannon.turnTowards(target, kTurnSeconds);
        addGuideStep(target, {75, -40}, engine::Delay::create(kHandDelay), "caption_item.png",
                     &TutorialGuide::onGuide4);
    } else if (m.level == 1) {
        stopPlayForGuide();
        aimForGuide({360, 775});
        addGuideStep({360, 775}, {60, -50}, engine::Delay::create(kHandDelay), "caption_aim.png",
                     &TutorialGuide::onGuide1);
    } else if (m.level == 2) {
        stopPlayForGuide();
        m.actions.chargeSkillTo(kGuidedSkillCharge);
        aimForGuide({360, 775});
        addGuideStep({360, 775}, {60, -50}, engine::Delay::create(kHandDelay), "caption_aim.png",
                     &TutorialGuide::onGuide2_1);
    } else if (m.level == 3) {
        stopPlayForGuide();
        addGuideStep({248.4f, 330}, {75, -40}, engine::Delay::create(kHandDelay), "caption_swap.png",
                     &TutorialGuide::onGuide3);
    }
}

void TutorialGuide::onGuide1() {
    guidedShot();
    aimForGuide({360, 810});
    addGuideStep({360, 810}, {60, -50}, playThenStop(2), "caption_free.png", &TutorialGuide::onGuide);
}

void TutorialGuide::onGuide2_1() {
    guidedShot();
    addGuideStep({80, 345}, {75, -50}, playThenStop(3), "caption_egg.png", &TutorialGuide::onGuide2_2);
}

void TutorialGuide::onGuide2_2() {
    m.actions.gameStart();
    m.frame.removeChildByName(kHandName);
    m.actions.useDragonSkill();
}

void TutorialGuide::onGuide3() {
    m.frame.removeChildByName(kHandName);
    m.cannon.exchange(0.2f);
    const engine::Vec2 target{60, 760};
    addGuideStep(target, {70, -60}, later(0.3f, [this, target] { aimForGuide(target); }), "caption_wall.png",
                 &TutorialGuide::onGuide);
}

void TutorialGuide::onGuide4() {
    m.sound.playEffect("music/shot.mp3");
    m.frame.removeChildByName(kHandName);
    m.actions.useColorBall();
    m.actions.takeAwayBonusItem();
    SDKUtil::getInstance()->addUserEvent("use", rules::bonusItem(rules::kColorBallItem).event);
    aimForGuide({360, 775});
    addGuideStep({360, 775}, {80, -50}, engine::Delay::create(kHandDelay), "caption_colour.png",
                 &TutorialGuide::onGuide);
}

void TutorialGuide::onGuide() { guidedShot(); }

// A guided shot may have ended the level: the guide then bows out, or it would
// stop the board's win or loss sequence halfway.
void TutorialGuide::stopPlayForGuide() {
    if (m.session.isLevelOver()) {
        m.frame.removeChildByName(kHandName);
        if (GuideLayer* layer = m_guideLayer.get()) layer->removeFromParent();
        return;
    }
    m.actions.stopPlay();
}

void TutorialGuide::aimForGuide(engine::Vec2 target) {
    m.cannon.turnTowards(target, kTurnSeconds);
    m.cannon.showAimingLine();
}

// The stop rides on the hand, so a step tapped early takes the pending stop away with it.
engine::TimedAction* TutorialGuide::playThenStop(float seconds) {
    return later(seconds, [this] { stopPlayForGuide(); });
}

// The hand at target + offset fades in once `beforeHand` has run, with the step's caption below the
// cans (it rides on the hand, so it goes when the hand goes); a tap in the box runs `next`.
void TutorialGuide::addGuideStep(engine::Vec2 target, engine::Vec2 handOffset,
                                 engine::TimedAction* beforeHand, const char* caption, Step next) {
    engine::Armature* hand = createGuideHand(target + handOffset);
    hand->setCascadeOpacity(true);
    engine::Sprite* words = engine::Sprite::createWithFrameName(caption);
    words->setPosition(kCaptionAt - hand->position());
    hand->addChild(words);
    hand->setOpacity(0);
    m.frame.addChild(hand, kHandZ, kHandName);
    hand->runAction(engine::Sequence::create({beforeHand, engine::FadeIn::create(kHandFadeSeconds)}));
    GuideLayer* layer = GuideLayer::create();
    m.frame.addChild(layer, kGuideLayerZ);
    layer->setBoxPosition(target + kBoxOffset, 2);
    layer->setCallFunc(
        {&m.frame, [this, next](engine::Node&) { (this->*next)(); }, "GameFrame: guide step tapped"});
    if (next == &TutorialGuide::onGuide1 || next == &TutorialGuide::onGuide2_1 ||
        next == &TutorialGuide::onGuide)
        layer->setAim(m.cannon.frameShotOrigin(), target);
    m_guideLayer = engine::WeakRef<GuideLayer>(layer);
}

// The same shot as a player's, in the aim the step has set.
void TutorialGuide::guidedShot() {
    m.actions.gameStart();
    m.frame.removeChildByName(kHandName);
    m.cannon.hideAimingLine();
    m.cannon.shoot();
}
