// The frame's end of a level: the bonus balls after a clear, the dragon
// unlocks and the rating request, the win and lose screens, and the play-on.
#include <string>

#include "FallingBubble.h"
#include "FunnyNumber.h"
#include "GameFrame.h"
#include "GameZone.h"
#include "GotBonus.h"
#include "LoseLayer.h"
#include "PlayerProgress.h"
#include "PopLayer.h"
#include "PopupPictures.h"
#include "SDKUtil.h"
#include "SuccessLayer.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "utils/Later.h"
#include "utils/Random.h"

namespace {

// Board height above the lose line that buys one bonus ball.
constexpr float kHeightPerBonusBall = 60;
constexpr int kBonusBallTag = 200;
constexpr float kBonusBallImpulse = 2;
constexpr float kBonusBallInterval = 0.3f;
// Added to the board's y over one second by playOn, so the whole board moves away from the lose
// line before play resumes.
constexpr float kPlayOnLift = 350;
constexpr int kPopupZ = 100;

}  // namespace

void GameFrame::chapterFinished() {
    m_playing = false;
    PopupPictures::loadAhead();
    const float top = m_board->positionY() + m_board->contentSize().height * 0.5f * m_boardScale;
    m_session.grantBonusBalls(static_cast<int>((top - GameZone::kLoseLine) / kHeightPerBonusBall));
    if (m_session.bonusBalls() < 1) {
        checkUnlock();
        return;
    }
    turnCannonAtRandom();
    spurtBubbles();
}

void GameFrame::turnCannonAtRandom() {
    // The remainder keeps the target's x below 720, and the 0.2 second turn fits into the 0.3
    // seconds between two shots.
    adjustBatteryDirection({static_cast<float>(randomInt() % static_cast<int>(kWidth)), 600}, 0.2f);
}

// The current bubble leaves the cannon as a falling body; the board keeps its picture on it.
void GameFrame::fireBonusBall() {
    if (!m_current) {
        engine::logTagged("GameFrame", "no bubble in the cannon for a bonus ball");
        return;
    }
    engine::Sprite* ball = m_current.get();
    FallingBubble::create(*m_world, ball, m_shotOrigin, m_aim.direction() * kBonusBallImpulse);
    ball->runAction(engine::ScaleTo::create(2, 0.7f));
    ball->setTag(kBonusBallTag);
    m_current.reset();
    playSound("music/shot.mp3");
}

void GameFrame::spurtBubbles() {
    fireBonusBall();
    if (m_session.fireBonusBall() < 1) {
        runAction(later(1, [this] { checkUnlock(); }));
        return;
    }
    turnCannonAtRandom();
    bubbleExchange(0.1f);
    runAction(later(kBonusBallInterval, [this] { spurtBubbles(); }));
}

void GameFrame::checkUnlock() {
    const bool rated = PlayerProgress().get(StoreKeys::kRateStar);
    engine::log("is rate: %d", rated ? 1 : 0);
    if (unlockDragon()) return;
    if (!m_session.asksForRating(m_level, rated)) {
        popWinDialog();
        return;
    }
    askForRating();
}

bool GameFrame::unlockDragon() {
    const std::optional<BubbleDragonType> dragon = PlayerProgress().openDragonAt(m_level);
    if (!dragon) return false;
    // Nowhere to celebrate: the level still ends on its win screen.
    if (!parent()) {
        popWinDialog();
        return true;
    }
    // It places its content by the visible origin itself.
    const int kind = *dragon == Dragon_Green ? GotBonus::kGreenDragon : GotBonus::kPinkDragon;
    parent()->addChild(GotBonus::create(kind, m_hud.coinNumber(),
                                        {this, &GameFrame::popWinDialog, "GameFrame: bonus closed"}, true),
                       kPopupZ);
    return true;
}

// The rating popup does not use its mode.
void GameFrame::askForRating() {
    m_popupOpen = true;
    PopLayer* rate = PopLayer::create(Pop_RateStar, {}, {}, static_cast<GameMode>(1));
    // The popup holds the address of m_popupOpen, so the flag must stay in place for as long as
    // the popup uses it.
    rate->setIsPopLayer(&m_popupOpen);
    showOverGame(rate, kPopupZ);
    rate->setRateInfo({this, &GameFrame::popWinDialog, "GameFrame: rating closed"});
}

void GameFrame::showOverGame(engine::Node* node, int z) {
    if (!node || !parent()) return;
    node->setPosition(engine::Director::instance().visibleOrigin());
    parent()->addChild(node, z);
}

void GameFrame::popWinDialog() {
    if (m_musicOn) engine::Audio::instance().playMusic("music/success.mp3", false);
    playSound("music/pop.mp3");
    m_popupOpen = true;
    m_redAlert->setVisible(false);
    SuccessLayer* win = SuccessLayer::create(m_level);
    if (win) {
        showOverGame(win, 0);
        win->showResult({m_level, m_session.stars(), m_session.score()});
    } else {
        engine::logTagged("GameFrame", "the win screen of level %d cannot be built", m_level);
    }
    SDKUtil::getInstance()->addUserEvent("finish_level", std::to_string(m_level));
}

// A loss reported once the level has been won changes nothing.
void GameFrame::outOfBubbles() {
    if (!m_session.offersPlayOn()) return;
    m_popupOpen = true;
    PopLayer* offer = PopLayer::create(Pop_PlayOn, {}, {}, m_mode);
    offer->setIsPopLayer(&m_popupOpen);
    offer->setPlayOnInfo(m_hud.coinNumber(), {this, &GameFrame::popLoseDialog, "GameFrame: play-on refused"},
                         {this, &GameFrame::playOn, "GameFrame: play on"});
    // The popup plays its own "out of moves" sound.
    showOverGame(offer, kPopupZ);
}

void GameFrame::playOn() {
    // Play is switched on by playOnStart at the end of the move, not when the offer is accepted.
    m_board->runAction(engine::Sequence::create(
        {engine::MoveBy::create(1, {0, kPlayOnLift}), engine::Callback::create([this] { playOnStart(); })}));
}

// No popup is left: the back key pauses again.
void GameFrame::playOnStart() {
    m_board->restartGame();
    m_playing = true;
    m_popupOpen = false;
}

void GameFrame::showPausePopup() {
    PopLayer* pause = PopLayer::create(Pop_Pause, m_restartCallback, m_nextCallback, m_mode);
    pause->setIsPopLayer(&m_popupOpen);
    // These are pointers to the frame's own switches. A change made through them counts at once
    // for the music of the win and lose screens.
    pause->setPauseInfo(&m_soundOn, &m_musicOn);
    showOverGame(pause, kPopupZ);
    playSound("music/pop.mp3");
}

void GameFrame::popLoseDialog() {
    m_popupOpen = true;
    m_redAlert->setVisible(false);
    LoseLayer* lose = LoseLayer::create(m_level);
    if (lose) {
        showOverGame(lose, 0);
        lose->showHowClose(m_session.freedDragons(), m_session.trappedDragons());
    } else {
        engine::logTagged("GameFrame", "the lose screen of level %d cannot be built", m_level);
    }
    playSound("music/lose.mp3");
    if (m_musicOn) engine::Audio::instance().playMusic("music/failure.mp3", false);
    SDKUtil::getInstance()->addUserEvent("fail_level", std::to_string(m_level));
}
