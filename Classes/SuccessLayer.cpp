/*
 * Builds the win popup and, in a second step, records the win and shows its reward. create runs
 * init, which loads the layout, the dragon and the buttons; showResult then stores the win and
 * adds the coin counter, the stars and the score. m_coins starts with the coins of the win, grows
 * with a watched video and travels with m_nextNewlyOpened to the map when play leaves.
 */
#include "SuccessLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "FunnyNumber.h"
#include "GameTypes.h"
#include "LevelScene.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/digit_label.h"
#include "utils/Pictures.h"

namespace {

constexpr const char* kLayout = "csb/SuccessLayer.csb";
constexpr int kCountFrames = 60;
constexpr engine::Vec2 kScoreWordPosition{250, 196};
constexpr engine::Vec2 kScoreNumberPosition{330, 196};

}  // namespace

SuccessLayer* SuccessLayer::create(int level) { return engine::makeObject<SuccessLayer>(level); }

bool SuccessLayer::init(int level) {
    initData(level);
    m_soundOn = PlayerProgress().get(StoreKeys::kSoundOnUnset);
    if (!initUi()) return false;
    // The screen goes on showing the dragon it read.
    PlayerProgress().switchCompanionOnFirstWin(m_level);
    listen();
    // On an odd count the map asks for the other one when the coins land.
    askForInterstitial(&SDKUtil::m_winAdCount, Interstitial_Success_1, 3);
    popIn();
    return true;
}

bool SuccessLayer::initUi() {
    if (!loadLayout(kLayout, 2, true, "btnnext_1")) return false;
    if (auto* label = dynamic_cast<engine::DigitLabel*>(m_panel->findByName("AtlasLabel_1")))
        label->setText(std::to_string(m_level));
    if (m_lockNum <= kPlainMenuLevels) usePlainMenu();
    if (m_lockNum <= kHandLevels) addGuideHand(m_onButton);
    engine::Armature* dragon = addDragon(700, 0.88f, 1);
    dragon->animation().setSpeedScale(0.8f);
    askForVideo();
    return true;
}

// With the win, not when the map opens: the player may quit here.
void SuccessLayer::showResult(FinishedLevel result) {
    if (result.stars < 1 || result.stars > 3) {
        // The count is brought into range before it is used: 0 becomes 1 and 5 becomes 3, so
        // recordWin and initStar both get a valid number.
        const int counted = std::clamp(result.stars, 1, 3);
        engine::log("SuccessLayer: %d stars is none of 1 to 3; counting %d", result.stars, counted);
        result.stars = counted;
    }
    const PlayerProgress::RecordedWin recorded = PlayerProgress().recordWin(result, LevelScene::kLevelCount);
    m_coins = recorded.coins;
    m_nextNewlyOpened = recorded.nextNewlyOpened;

    m_coinCounter = FunnyNumber::create();
    m_coinCounter->initFunnyNumber(NumberWhite, true);
    // Starts at zero without a glide, so the next call counts up to the coins over 60 frames.
    m_coinCounter->setNumber(0, false);
    m_coinCounter->setNumberDuration(m_coins, kCountFrames);
    m_coinCounter->setScale(0.8f, 0.88f);
    m_coinCounter->setPosition(390, 260);
    m_panel->addChild(m_coinCounter);

    char info[32];
    // 30 coins give "coin,1,30,30". Even two numbers of 11 characters need only 31 bytes with the
    // end mark, so the buffer holds them.
    std::snprintf(info, sizeof info, "coin,1,%d,%d", m_coins, m_coins);
    SDKUtil::getInstance()->addUserEvent("bonus", info);
    initStar(result.stars);
    showScore(result.score);
}

// Between the coins and the buttons.
void SuccessLayer::showScore(int score) {
    addPicture(m_panel, "gamefontscore.png", kScoreWordPosition, 1);
    FunnyNumber* number = FunnyNumber::create();
    number->initFunnyNumber(NumberWhite, true);
    number->setNumber(std::max(0, score), false);
    // Anchored at its left edge, the number grows to the right, away from the word, however many
    // digits it has.
    number->setAnchorPoint({0, 0.5f});
    number->setScale(0.7f, 0.78f);
    number->setPosition(kScoreNumberPosition);
    number->setName("score");
    m_panel->addChild(number, 1);
}

// Stars 0, 1, 2 are the left, the middle and the right one; the middle one is bigger.
void SuccessLayer::initStar(int stars) {
    const char* names[] = {"xingxing_2_2", "xingxing_1_1", "xingxing_3_3"};
    for (int i = 0; i < 3; ++i) {
        engine::Node* star = m_panel->findByName(names[i]);
        if (!star) continue;
        // With two stars the right one is hidden, and the left and the middle one pop up after 0.8
        // and 1.0 s.
        if (i >= stars) {
            star->setVisible(false);
            continue;
        }
        star->setScale(0);
        star->runAction(engine::Sequence::create({engine::Delay::create(0.8f + 0.2f * static_cast<float>(i)),
                                                  engine::ScaleTo::create(0.2f, i == 1 ? 1.0f : 0.88f)}));
    }
}

void SuccessLayer::addVideoCoins(int coins) {
    m_coins += coins;
    // The counter exists only after showResult; the total is kept either way and play hands it on.
    if (m_coinCounter) m_coinCounter->setNumberDuration(m_coins, kCountFrames);
}

void SuccessLayer::play(bool next) {
    // Both ways out carry the same level, coins and unlock; next alone tells the map whether to go
    // on to that level.
    engine::Director::instance().replaceSceneWithFade(
        LevelScene::createSceneAndPlay(m_level + 1, next, m_coins, m_nextNewlyOpened), 0.5f);
}
