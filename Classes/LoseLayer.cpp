/*
 * Builds the lose screen on top of ResultLayer: the panel from a layout file, a looping rain
 * animation, and the buttons and offers that depend on how far the player has got. Retry and menu
 * both fade to a LevelScene, then may ask for a second interstitial.
 */
#include "LoseLayer.h"

#include "LevelScene.h"
#include "SDKUtil.h"
#include "engine/core/director.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "utils/Sound.h"

namespace {

constexpr const char* kLayout = "csb/FailLayer.csb";
constexpr const char* kRain = "csb/yudi.csb";

}  // namespace

LoseLayer* LoseLayer::create(int level) { return engine::makeObject<LoseLayer>(level); }

bool LoseLayer::init(int level) {
    initData(level);
    if (!initUi()) return false;
    initYudi();
    listen();
    askForInterstitial(&SDKUtil::m_loseAdCount, Interstitial_Fail_1, 2.5f);
    popIn();
    return true;
}

bool LoseLayer::initUi() {
    // Without the layout there is no panel to fill, so init fails too and skips the rain, the
    // listener and the advertisement.
    if (!loadLayout(kLayout, 0, false, "btnretry01_18")) return false;
    if (m_lockNum <= kPlainMenuLevels) usePlainMenu();
    addDragon(600, 0.95f, 2);
    askForVideo();
    if (m_lockNum <= kHandLevels) addGuideHand(m_onButton);
    return true;
}

void LoseLayer::showHowClose(int freed, int total) {
    auto* words = dynamic_cast<engine::Sprite*>(m_panel->findByName("fail_text"));
    if (!words) return;
    // Doubling freed avoids the rounding of a halved total: of 9 dragons, 4 give 8 < 9 and the
    // "some" words, 5 give 10 and the last frame. A total of 0 with none freed shows "none".
    const char* frame = freed <= 0          ? "fail_text_none.png"
                        : freed * 2 < total ? "fail_text_some.png"
                                            : "fail_text.png";
    words->setFrameName(frame);
}

void LoseLayer::initYudi() {
    engine::Node* rain = engine::LayoutLoader::load(kRain);
    rain->setPosition(360, 505);
    m_panel->addChild(rain, 2);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(kRain);
    rain->runAction(timeline);
    timeline->play(0, true);
}

void LoseLayer::leaveInterstitial() {
    SDKUtil* sdk = SDKUtil::getInstance();
    // The count is shared through the SDK object, so the extra interstitial follows losses across
    // screens, not this layer alone.
    if (sdk->m_loseAdCount % 2 == 1) sdk->addInterstitialEvent(Interstitial_Fail_2);
}

void LoseLayer::reTry() {
    engine::Director::instance().replaceSceneWithFade(LevelScene::createSceneAndPlay(m_level, true, 0), 0.5f);
    leaveInterstitial();
}

void LoseLayer::backMenu() {
    engine::Director::instance().replaceSceneWithFade(LevelScene::createScene(), 0.5f);
    leaveInterstitial();
}

bool LoseLayer::soundOn() const { return storedSoundOn(false); }
