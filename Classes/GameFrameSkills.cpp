// The frame's side of the bonus item, the dragon's skill with its charge bar,
// and the tutorial steps of the first levels.
#include <algorithm>

#include "BubbleLook.h"
#include "GameFrame.h"
#include "GameZone.h"
#include "GuideLayer.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "SkillProgress.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/render/color_layer.h"
#include "rules/bonus_items.h"
#include "rules/bubble_looks.h"
#include "utils/GuideHand.h"
#include "utils/Later.h"
#include "utils/Sound.h"

namespace {

constexpr float kLongLine = 1600;
constexpr engine::Vec2 kSpentItemTarget{360, 365};

constexpr int kColorBallCode = rules::kColorBall;
constexpr engine::Size kLoadedHolderSize{80, 80};

// The skill bar and its icon.
constexpr float kSkillStep = 6;
// A small hop: a tall one lands the egg on the dragon's face.
constexpr float kSkillHop = 24;
constexpr int kChargeFrames = 5;
constexpr int kEmptyFrames = 10;
constexpr float kFull = 99.99f;
constexpr int kGlowTag = 1;
constexpr const char* kGlowPicture = "map/buylife_light.png";
constexpr int kIdleAnimation = 1;
constexpr int kBlueSkillAnimation = 2;
constexpr int kReadyAnimation = 3;

// The pink dragon's swiping hand and dark layer.
constexpr const char* kFingerName = "Finger";
constexpr const char* kSkillLayerName = "skilllayer";
constexpr engine::Vec2 kSwipeFrom{144, 896};
constexpr engine::Vec2 kSwipeTo{576, 896};

// Tutorial steps.
constexpr const char* kHandName = "shou";
constexpr engine::Vec2 kCaptionAt{360, 62};
constexpr int kHandZ = 10;
constexpr int kGuideLayerZ = 9;
constexpr engine::Vec2 kBoxOffset{5, 75};
constexpr float kTurnSeconds = 0.3f;
constexpr float kHandFadeSeconds = 0.3f;
constexpr float kHandDelay = 0.5f;
constexpr int kGuidedSkillCharge = 80;

engine::Sprite* addGlow(engine::Sprite* icon, float scale, engine::Action* action) {
    engine::Sprite* glow = engine::Sprite::createWithFile(kGlowPicture);
    const engine::Size size = icon->contentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setScale(scale);
    icon->addChild(glow, -1, kGlowTag);
    glow->runAction(action);
    return glow;
}

}  // namespace

// --- the bonus item ---

void GameFrame::spendBonusItem() {
    playSound("music/shot.mp3");
    const int item = m_bonusItem;
    if (item == rules::kAimingLineItem) {
        m_lineLength = kLongLine;
        showAimingLine();
    } else if (item == rules::kColorBallItem) {
        useColorBall();
    } else if (item == rules::kFireBombItem) {
        useBomb();
    }
    takeAwayBonusItem();
    if (rules::isBonusItem(item)) SDKUtil::getInstance()->addUserEvent("use", rules::bonusItem(item).event);
}

void GameFrame::takeAwayBonusItem() {
    m_bonusItem = 0;
    if (!m_bonusItemPicture) return;
    m_bonusItemPicture->stopAllActions();
    m_bonusItemPicture->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(0.1f, kSpentItemTarget),
                                                         engine::FadeTo::create(0.1f, 150)}),
                                  engine::RemoveSelf::create()}));
    m_bonusItemPicture = nullptr;
}

// The bubble keeps its place, size and any move in progress; a loaded bomb loses its animation.
void GameFrame::useColorBall() {
    if (!m_current || m_current->tag() == kColorBallCode) return;
    m_current->removeAllChildren();
    m_current->setFrameName(BubbleLook::pictureName(kColorBallCode));
    m_current->setTag(kColorBallCode);
}

void GameFrame::useBomb() { loadSpecialBubble(rules::kFireBomb); }

void GameFrame::loadSpecialBubble(int code) {
    if (m_current) m_current->removeFromParent();
    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize(kLoadedHolderSize);
    holder->setPosition(m_shotOrigin);
    holder->setTag(code);
    engine::Armature* look = engine::Armature::create(rules::lookOf(code)->animation);
    look->setPosition(kLoadedHolderSize.width / 2, kLoadedHolderSize.height / 2);
    look->animation().playByIndex(0);
    holder->addChild(look);
    addChild(holder);
    m_current = holder;
}

// --- the skill's charge ---

void GameFrame::addSkillProgress() {
    if (!m_skillBar) return;
    m_skillBar->setPercentageDuration(std::min(m_skillBar->getPercentage() + kSkillStep, 100.0f),
                                      kChargeFrames);
    if (m_skillBar->getPercentage() <= kFull) {
        addGlow(m_skillIcon, 0.45f,
                engine::Sequence::create({engine::FadeOut::create(0.2f), engine::FadeIn::create(0.2f),
                                          engine::RemoveSelf::create()}));
        return;
    }
    if (m_skillFull) return;
    m_skillBar->sprite()->setFrameName("dragon_dan3.png");
    m_skillIcon->removeChildByTag(kGlowTag);
    m_dragonAnimation->animation().playByIndex(kReadyAnimation);
    addGlow(m_skillIcon, 0.6f,
            engine::RepeatForever::create(
                engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
    playStoredSound("music/power.mp3", true);
    m_skillFull = true;
}

// --- using the skill ---

void GameFrame::useDragonSkill() {
    m_skillFull = false;
    if (m_skillBar) {
        m_skillBar->setPercentageDuration(0, kEmptyFrames);
        m_skillBar->sprite()->setFrameName("dragon_dan2.png");
    }
    m_skillIcon->removeChildByTag(kGlowTag);
    if (m_dragon == Dragon_Blue)
        useBlueSkill();
    else if (m_dragon == Dragon_Green)
        useGreenSkill();
    else
        usePinkSkill();
}

void GameFrame::useBlueSkill() {
    m_skillIcon->runAction(engine::Sequence::create(
        {engine::Delay::create(0.12f),
         engine::Ease::create(engine::MoveBy::create(0.24f, {0, kSkillHop}), engine::EaseCurve::QuartOut),
         engine::MoveBy::create(0.2f, {0, -kSkillHop})}));
    m_dragonAnimation->animation().playByIndex(kBlueSkillAnimation);
    m_board->useBluedragonSkill(kSkillLevel);
    playSound("music/dragon.mp3");
    runAction(later(1.2f, [this] { bluedragonResumeAnimation(); }));
}

void GameFrame::bluedragonResumeAnimation() { m_dragonAnimation->animation().playByIndex(kIdleAnimation); }

// Whatever the cannon held gives way to the light bomb.
void GameFrame::useGreenSkill() {
    m_dragonAnimation->animation().playByIndex(kIdleAnimation);
    loadSpecialBubble(rules::kLightBomb);
}

void GameFrame::usePinkSkill() {
    m_dragonAnimation->animation().playByIndex(kIdleAnimation);
    engine::Armature* hand = createGuideHand(kSwipeFrom);
    addChild(hand, 100, kFingerName);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1, kSwipeTo), engine::MoveTo::create(0.2f, kSwipeFrom)})));
    engine::ColorLayer* shade = engine::ColorLayer::create({0, 0, 0, 100});
    shade->setPosition(convertToNodeSpace(engine::Director::instance().visibleOrigin()));
    addChild(shade, -7, kSkillLayerName);
    m_pinkScratch = true;
}

// Scratch points stay in world coordinates: the board converts them itself.
void GameFrame::scratchBegan(engine::Vec2 location) {
    m_board->usePinkDragonSkillBegin();
    if (boundingBox().contains(location)) m_board->getIndexOfTouchedBubble(location);
}

void GameFrame::scratchMoved(engine::Vec2 location) {
    if (boundingBox().contains(location)) m_board->getIndexOfTouchedBubble(location);
}

// Until a release finds a cell the skill keeps waiting.
void GameFrame::scratchEnded(engine::Vec2 location) {
    if (m_board->getIndexOfTouchedBubble(location) >= 1) pinkdragonScratch();
}

void GameFrame::pinkdragonScratch() {
    removeChildByName(kSkillLayerName);
    removeChildByName(kFingerName);
    m_board->usePinkDragonSkill(kSkillLevel);
    playSound("music/pinkdragon.mp3");
    m_pinkScratch = false;
}

// --- tutorial guides ---

void GameFrame::initGuide() {
    const int lockNum = PlayerProgress().get(StoreKeys::kLockNum);
    if (m_level == 4 && lockNum == 4) {
        stopPlayForGuide();
        const engine::Vec2 target{604.8f, 335};
        adjustBatteryDirection(target, kTurnSeconds);
        addGuideStep(target, {75, -40}, engine::Delay::create(kHandDelay), "caption_item.png",
                     &GameFrame::onGuide4);
    } else if (m_level == 1) {
        stopPlayForGuide();
        aimForGuide({360, 775});
        addGuideStep({360, 775}, {60, -50}, engine::Delay::create(kHandDelay), "caption_aim.png",
                     &GameFrame::onGuide1);
    } else if (m_level == 2) {
        stopPlayForGuide();
        if (m_skillBar) m_skillBar->setPercentageDuration(kGuidedSkillCharge, kChargeFrames);
        aimForGuide({360, 775});
        addGuideStep({360, 775}, {60, -50}, engine::Delay::create(kHandDelay), "caption_aim.png",
                     &GameFrame::onGuide2_1);
    } else if (m_level == 3) {
        stopPlayForGuide();
        addGuideStep({248.4f, 330}, {75, -40}, engine::Delay::create(kHandDelay), "caption_swap.png",
                     &GameFrame::onGuide3);
    }
}

void GameFrame::onGuide1() {
    guidedShot();
    aimForGuide({360, 810});
    addGuideStep({360, 810}, {60, -50}, playThenStop(2), "caption_free.png", &GameFrame::onGuide);
}

void GameFrame::onGuide2_1() {
    guidedShot();
    addGuideStep({80, 345}, {75, -50}, playThenStop(3), "caption_egg.png", &GameFrame::onGuide2_2);
}

void GameFrame::onGuide2_2() {
    gameStart();
    removeChildByName(kHandName);
    useDragonSkill();
}

void GameFrame::onGuide3() {
    removeChildByName(kHandName);
    bubbleExchange(0.2f);
    const engine::Vec2 target{60, 760};
    addGuideStep(target, {70, -60}, later(0.3f, [this, target] { aimForGuide(target); }), "caption_wall.png",
                 &GameFrame::onGuide);
}

void GameFrame::onGuide4() {
    playSound("music/shot.mp3");
    removeChildByName(kHandName);
    useColorBall();
    takeAwayBonusItem();
    SDKUtil::getInstance()->addUserEvent("use", rules::bonusItem(rules::kColorBallItem).event);
    aimForGuide({360, 775});
    addGuideStep({360, 775}, {80, -50}, engine::Delay::create(kHandDelay), "caption_colour.png",
                 &GameFrame::onGuide);
}

void GameFrame::onGuide() { guidedShot(); }

// A guided shot may have ended the level: the guide then bows out, or it would
// stop the board's win or loss sequence halfway.
void GameFrame::stopPlayForGuide() {
    if (m_levelOver) {
        removeChildByName(kHandName);
        if (GuideLayer* layer = m_guideLayer.get()) layer->removeFromParent();
        return;
    }
    m_playing = false;
    m_board->pauseGame();
}

void GameFrame::aimForGuide(engine::Vec2 target) {
    adjustBatteryDirection(target, kTurnSeconds);
    showAimingLine();
}

// The stop rides on the hand, so a step tapped early takes the pending stop away with it.
engine::TimedAction* GameFrame::playThenStop(float seconds) {
    return later(seconds, [this] { stopPlayForGuide(); });
}

// The hand at target + offset fades in once `beforeHand` has run, with the step's caption below the
// cans (it rides on the hand, so it goes when the hand goes); a tap in the box runs `next`.
void GameFrame::addGuideStep(engine::Vec2 target, engine::Vec2 handOffset, engine::TimedAction* beforeHand,
                             const char* caption, void (GameFrame::*next)()) {
    engine::Armature* hand = createGuideHand(target + handOffset);
    hand->setCascadeOpacity(true);
    engine::Sprite* words = engine::Sprite::createWithFrameName(caption);
    words->setPosition(kCaptionAt - hand->position());
    hand->addChild(words);
    hand->setOpacity(0);
    addChild(hand, kHandZ, kHandName);
    hand->runAction(engine::Sequence::create({beforeHand, engine::FadeIn::create(kHandFadeSeconds)}));
    GuideLayer* layer = GuideLayer::create();
    addChild(layer, kGuideLayerZ);
    layer->setBoxPosition(target + kBoxOffset, 2);
    layer->setCallFunc({this, next, "GameFrame: guide step tapped"});
    if (next == &GameFrame::onGuide1 || next == &GameFrame::onGuide2_1 || next == &GameFrame::onGuide)
        layer->setAim(frameShotOrigin(), target);
    m_guideLayer = engine::WeakRef<GuideLayer>(layer);
}

// The same shot as a player's, in the aim the step has set.
void GameFrame::guidedShot() {
    gameStart();
    removeChildByName(kHandName);
    hideAimingLine();
    shoot();
}
