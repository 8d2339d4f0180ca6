/*
 * Builds and runs the common part of a level's end screen, leaving the way on, the way back and
 * the sound setting to subclasses. initData() has to come first, since the dragon, the layout
 * scale and the unlocked level are set there, then loadLayout(), whose panel and buttons the other
 * builders use. While m_coinVideo is true the menu button plays a video for coins; once
 * usePlainMenu() has cleared it, the button leaves. SDKUtil's answers come back through
 * hasVideo(), videoResult() and videoNotWatched().
 */
#include "ResultLayer.h"

#include "FunnyNumber.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/anim/armature.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/platform/log.h"
#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "utils/GuideHand.h"
#include "utils/LayoutWidth.h"

namespace {

constexpr const char* kFrontDragons[] = {"lanlong_zhengmian", "lvlong_zhengmian", "honglong_zhengmian"};
constexpr float kPressedScale = 0.9f;
constexpr float kRestScale = 0.95f;
constexpr const char* kInterstitialTimer = "interstitial";

}  // namespace

void ResultLayer::initData(int level) {
    m_level = level;
    m_buttons.setReady(true);
    m_coinVideo = true;
    m_videoPaid = false;
    m_dragon = PlayerProgress().get(StoreKeys::kCurrentSelectedDragon);
    // addDragon() indexes kFrontDragons with m_dragon - 1, so a stored 0 or 4 would read outside
    // the array.
    if (m_dragon < 1 || m_dragon > 3) {
        engine::log("ResultLayer: stored dragon %d is none of 1 to 3; showing the blue one", m_dragon);
        m_dragon = 1;
    }
    const float width = engine::Director::instance().visibleSize().width;
    m_layoutScale = layoutScale(width);
    m_lockNum = PlayerProgress().get(StoreKeys::kLockNum);
}

// On false the shade, and the root with its timeline running, are already in place, but the panel
// or a button may be null, so listen() must not follow.
bool ResultLayer::loadLayout(const char* path, int z, bool loop, const char* onButton) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 160}));
    m_root = engine::LayoutLoader::load(path);
    m_root->setPosition(visible.width / 2, visible.height / 2);
    addChild(m_root, z);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(path);
    m_root->runAction(timeline);
    timeline->play(0, loop);
    m_panel = m_root->findByName("pop_dibang_1");
    if (!m_panel) {
        engine::log("ResultLayer: %s has no panel \"pop_dibang_1\"", path);
        return false;
    }
    // The cast gives null both for a missing node and for one that is not a sprite, so the check
    // below covers both.
    m_onButton = dynamic_cast<engine::Sprite*>(m_panel->findByName(onButton));
    m_menuButton = dynamic_cast<engine::Sprite*>(m_panel->findByName("btnmenu_19"));
    if (!m_onButton || !m_menuButton) {
        engine::log("ResultLayer: %s lacks \"%s\" or \"btnmenu_19\"", path, onButton);
        return false;
    }
    return true;
}

// Picture and flag change together, so that what the button shows matches what menuPressed() does.
void ResultLayer::usePlainMenu() {
    m_menuButton->setFrameName("btnmenu.png");
    m_coinVideo = false;
}

void ResultLayer::addGuideHand(engine::Sprite* button) {
    fadeInGuideHand(button, {button->contentSize().width / 2 + 65, 0}, 1.5f);
}

engine::Armature* ResultLayer::addDragon(float y, float scale, int animation) {
    auto* dragon = engine::Armature::create(kFrontDragons[m_dragon - 1]);
    dragon->setPosition(m_panel->contentSize().width / 2, y);
    dragon->setScale(scale);
    m_panel->addChild(dragon, -1);
    dragon->animation().playByIndex(animation);
    m_dragonNode = dragon;
    return dragon;
}

void ResultLayer::askForVideo() {
    SDKUtil* sdk = SDKUtil::getInstance();
    // The callback is stored before the question is asked, so even an answer given at once finds
    // it.
    sdk->hasVideo({this, &ResultLayer::hasVideo, "ResultLayer: coin video availability"});
    sdk->hasRewardEvent(Video_Coin);
}

// The count goes up now, but its evenness is tested when the timer fires: from 3 it becomes 4 and
// the ad is requested, from 4 it becomes 5 and none is. SDKUtil may still hold the ad back. The
// timer has a name so that leave() can cancel it.
void ResultLayer::askForInterstitial(int SDKUtil::*count, InterstitialType type, float delay) {
    ++(SDKUtil::getInstance()->*count);
    scheduleOnce(
        [count, type](float) {
            SDKUtil* sdk = SDKUtil::getInstance();
            if ((sdk->*count) % 2 == 0) sdk->addInterstitialEvent(type);
        },
        delay, kInterstitialTimer);
}

void ResultLayer::listen() {
    m_buttons.addScaled(m_onButton, kRestScale, kPressedScale, [this] { goOnPressed(); }).guard =
        ButtonTable::Guard::Spends;
    ButtonTable::Row& menu =
        m_buttons.addScaled(m_menuButton, kRestScale, kPressedScale, [this] { menuPressed(); });
    // menuPressed() clears the ready flag itself, and only on its way out, so asking for a video
    // leaves it set.
    menu.guard = ButtonTable::Guard::Needs;
    menu.when = [this] { return m_lockNum >= kMenuActsFrom; };
    m_buttons.listen(this);
}

void ResultLayer::popIn() {
    // The anchor in the middle makes the panel grow from its centre. It overshoots to 1.1, then
    // settles: with a layout scale of 1 it rests at 0.95 after 0.4 seconds.
    m_root->setAnchorPoint({0.5f, 0.5f});
    m_root->setScale(0);
    m_root->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 0.95f * m_layoutScale)}));
}

void ResultLayer::playSound(const char* path) const {
    if (soundOn()) engine::Audio::instance().playEffect(path);
}

void ResultLayer::goOnPressed() {
    playSound("music/clicked.mp3");
    // The timer is cancelled before goOn(), which may replace the screen.
    leave();
    goOn();
}

void ResultLayer::menuPressed() {
    playSound("music/clicked.mp3");
    // A host that never answers leaves the screen usable all the same.
    if (m_coinVideo) {
        // m_coinVideo stays true until an answer comes, so another press asks for the video again.
        SDKUtil::getInstance()->playVideo({this, &ResultLayer::videoResult, "ResultLayer: coin video"},
                                          Video_Coin,
                                          {this, &ResultLayer::videoNotWatched, "ResultLayer: coin video"});
        return;
    }
    m_buttons.setReady(false);
    leave();
    backToMenu();
}

// The scene runs on during the fade: its ad must not come after the player has gone.
void ResultLayer::leave() { unschedule(kInterstitialTimer); }

// Only code 0 withdraws the offer; any other code leaves the menu button as it is.
bool ResultLayer::hasVideo(int code) {
    if (code == 0) usePlainMenu();
    return true;
}

// No second offer: the menu button leaves for the map.
void ResultLayer::videoNotWatched() { usePlainMenu(); }

// The menu button now leaves without a video.
void ResultLayer::videoResult() {
    // Two requests may both be answered; one video pays.
    if (m_videoPaid) return;
    // Only initData() resets this, so a screen pays once however many answers arrive.
    m_videoPaid = true;
    m_buttons.setReady(true);
    usePlainMenu();
    playSound("music/rewardcoin.mp3");
    showVideoCoins();
    // The stored balance is raised first; the hook then lets the subclass follow with the same
    // amount.
    PlayerProgress().addCoins(kVideoCoins);
    addVideoCoins(kVideoCoins);
    SDKUtil::getInstance()->addUserEvent("bonus", "coin,7,5,5");
}

// Shade and tag remove themselves when their sequences end, the shade after 1.4 seconds and the
// tag after 2.4, so nothing has to clean up.
void ResultLayer::showVideoCoins() {
    const engine::Size visible = engine::Director::instance().visibleSize();
    auto* shade = engine::ColorLayer::create({0, 0, 0, 100});
    addChild(shade, 11);
    shade->runAction(engine::Sequence::create(
        {engine::Delay::create(0.9f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));

    engine::Sprite* tag = engine::Sprite::createWithFrameName("mapcointag.png");
    tag->setPosition(visible.width / 2 - 50, visible.height / 2);
    tag->setScale(0.01f);
    // Lets the number, a child of the tag, fade out with it.
    tag->setCascadeOpacity(true);
    FunnyNumber* number = FunnyNumber::create();
    number->initFunnyNumber(NumberWhite, true);
    number->setNumber(kVideoCoins, false);
    number->setPosition(110, 50);
    number->setScale(0.8f);
    tag->addChild(number);
    addChild(tag, 12);
    tag->runAction(engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.8f),
                                             engine::ScaleTo::create(0.1f, 1.5f), engine::Delay::create(1.5f),
                                             engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}
