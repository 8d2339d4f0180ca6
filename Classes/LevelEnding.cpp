/*
 * Carries a level from its last shot to its result screen. A clear enters at chapterFinished,
 * which turns spare height into bonus balls; spurtBubbles then schedules itself on the frame until
 * the session's count runs out, and checkUnlock reaches popWinDialog directly, through a dragon's
 * celebration or through the rating popup. A loss enters at outOfBubbles, whose offer leads to
 * popLoseDialog or, through playOn and playOnStart, back into the level. The playing and popupOpen
 * flags are references, so a change made here is the frame's own state changing.
 */
#include "LevelEnding.h"

#include <string>

#include "CannonQueue.h"
#include "FallingBubble.h"
#include "FrameHud.h"
#include "FrameSound.h"
#include "GameZone.h"
#include "GotBonus.h"
#include "LevelSession.h"
#include "LoseLayer.h"
#include "PlayerProgress.h"
#include "PopLayer.h"
#include "PopupPictures.h"
#include "SDKUtil.h"
#include "SuccessLayer.h"
#include "engine/core/actions.h"
#include "engine/platform/log.h"
#include "rules/board_geometry.h"
#include "utils/Later.h"
#include "utils/OverGame.h"
#include "utils/Random.h"

namespace {

constexpr const char* kLogTag = "GameFrame";
// Board height above the lose line that buys one bonus ball.
constexpr float kHeightPerBonusBall = 60;
constexpr int kBonusBallTag = 200;
constexpr float kBonusBallImpulse = 2;
// Spaces the balls of spurtBubbles: ten balls take nine of these waits, 2.7 in all, before the
// closing wait of 1.
constexpr float kBonusBallInterval = 0.3f;
constexpr float kPlayOnLift = 350;

}  // namespace

void LevelEnding::chapterFinished() {
    m.playing = false;
    PopupPictures::loadAhead();
    // Half the scaled height is added to the board's position to get its top edge. The cast below
    // drops the fraction: a top 250 above the lose line gives 250 / 60 = 4 balls, one 59 above
    // gives none and goes straight to checkUnlock.
    const float top = m.board.positionY() + m.board.contentSize().height * 0.5f * m.boardScale;
    m.session.grantBonusBalls(static_cast<int>((top - GameZone::kLoseLine) / kHeightPerBonusBall));
    if (m.session.bonusBalls() < 1) {
        checkUnlock();
        return;
    }
    turnCannonAtRandom();
    spurtBubbles();
}

// The remainder keeps x below the frame's width while the height stays at 600, so only the
// sideways aim varies from ball to ball.
void LevelEnding::turnCannonAtRandom() {
    m.cannon.turnTowards({static_cast<float>(randomInt() % static_cast<int>(rules::kFrameWidth)), 600}, 0.2f);
}

// The current bubble leaves the cannon as a falling body; the board keeps its picture on it.
void LevelEnding::fireBonusBall() {
    const engine::RefPtr<engine::Sprite> ball = m.cannon.releaseCurrent();
    // An empty cannon costs the picture and the sound of one ball only: spurtBubbles still counts
    // it down afterwards, so the chain reaches its end.
    if (!ball) {
        engine::logTagged(kLogTag, "no bubble in the cannon for a bonus ball");
        return;
    }
    FallingBubble::create(m.world, ball.get(), m.cannon.shotOrigin(),
                          m.cannon.aim().direction() * kBonusBallImpulse);
    ball->runAction(engine::ScaleTo::create(2, 0.7f));
    ball->setTag(kBonusBallTag);
    m.sound.playEffect("music/shot.mp3");
}

void LevelEnding::spurtBubbles() {
    fireBonusBall();
    // Counts down ballsLeft, which grantBonusBalls filled. With 3 granted the answers are 2, 1 and
    // 0, and the 0 ends the chain. bonusBalls() stays at 3 throughout, because the stars and the
    // rating request are decided from it later.
    if (m.session.fireBonusBall() < 1) {
        m.frame.runAction(later(1, [this] { checkUnlock(); }));
        return;
    }
    turnCannonAtRandom();
    m.cannon.exchange(0.1f);
    m.frame.runAction(later(kBonusBallInterval, [this] { spurtBubbles(); }));
}

void LevelEnding::checkUnlock() {
    const bool rated = PlayerProgress().get(StoreKeys::kRateStar);
    engine::log("is rate: %d", rated ? 1 : 0);
    // The celebration goes first and leaves out the rating request for this clear. Each of the
    // three ways opens the win screen itself, so falling through after a true answer would open it
    // twice.
    if (unlockDragon()) return;
    if (!m.session.asksForRating(m.level, rated)) {
        popWinDialog();
        return;
    }
    askForRating();
}

bool LevelEnding::unlockDragon() {
    const std::optional<BubbleDragonType> dragon = PlayerProgress().openDragonAt(m.level);
    if (!dragon) return false;
    // Nowhere to celebrate: the level still ends on its win screen.
    if (!m.frame.parent()) {
        popWinDialog();
        return true;
    }
    // It places its content by the visible origin itself.
    const int kind = *dragon == Dragon_Green ? GotBonus::kGreenDragon : GotBonus::kPinkDragon;
    m.frame.parent()->addChild(
        GotBonus::create(kind, m.hud.coinNumber(),
                         {&m.frame, [this](engine::Node&) { popWinDialog(); }, "GameFrame: bonus closed"},
                         true),
        kPopupZ);
    return true;
}

// The rating popup does not use its mode.
void LevelEnding::askForRating() {
    // Raised before the popup exists; the popup then gets the flag's address and works on the same
    // bool as the frame.
    m.popupOpen = true;
    PopLayer* rate = PopLayer::create(Pop_RateStar, {}, {}, static_cast<GameMode>(1));
    rate->setIsPopLayer(&m.popupOpen);
    showOverGame(m.frame, rate, kPopupZ);
    rate->setRateInfo({&m.frame, [this](engine::Node&) { popWinDialog(); }, "GameFrame: rating closed"});
}

void LevelEnding::popWinDialog() {
    m.sound.playMusicOnce("music/success.mp3");
    m.sound.playEffect("music/pop.mp3");
    // The direct way and the dragon's celebration come here without this class having raised the
    // flag, so it is set whichever way was taken.
    m.popupOpen = true;
    m.redAlert.setVisible(false);
    SuccessLayer* win = SuccessLayer::create(m.level);
    if (win) {
        showOverGame(m.frame, win, 0);
        // Filled in once the screen is on the scene. A clear that was granted 3 balls still
        // reports three stars here, although ballsLeft has fallen to 0.
        win->showResult({m.level, m.session.stars(), m.session.score()});
    } else {
        engine::logTagged(kLogTag, "the win screen of level %d cannot be built", m.level);
    }
    SDKUtil::getInstance()->addUserEvent("finish_level", std::to_string(m.level));
}

// A loss reported once the level has been won changes nothing.
void LevelEnding::outOfBubbles() {
    // With 4 of 6 dragons freed the offer appears. With all freed, or with none counted yet (0 <
    // 0), it does not, and the popup flag stays untouched.
    if (!m.session.offersPlayOn()) return;
    m.popupOpen = true;
    PopLayer* offer = PopLayer::create(Pop_PlayOn, {}, {}, m.mode);
    offer->setIsPopLayer(&m.popupOpen);
    offer->setPlayOnInfo(m.hud.coinNumber(),
                         {&m.frame, [this](engine::Node&) { popLoseDialog(); }, "GameFrame: play-on refused"},
                         {&m.frame, [this](engine::Node&) { playOn(); }, "GameFrame: play on"});
    // The popup plays its own "out of moves" sound.
    showOverGame(m.frame, offer, kPopupZ);
}

// Shots stay off while the board moves: playOnStart is the last step of the sequence, so the game
// resumes only when the full lift of 350 is done.
void LevelEnding::playOn() {
    m.board.runAction(engine::Sequence::create(
        {engine::MoveBy::create(1, {0, kPlayOnLift}), engine::Callback::create([this] { playOnStart(); })}));
}

// No popup is left: the back key pauses again.
void LevelEnding::playOnStart() {
    m.board.restartGame();
    m.playing = true;
    m.popupOpen = false;
}

void LevelEnding::popLoseDialog() {
    m.popupOpen = true;
    m.redAlert.setVisible(false);
    LoseLayer* lose = LoseLayer::create(m.level);
    if (lose) {
        showOverGame(m.frame, lose, 0);
        // Must stay inside the null check; the sounds and the event below do not need the screen
        // and follow either way.
        lose->showHowClose(m.session.freedDragons(), m.session.trappedDragons());
    } else {
        engine::logTagged(kLogTag, "the lose screen of level %d cannot be built", m.level);
    }
    m.sound.playEffect("music/lose.mp3");
    m.sound.playMusicOnce("music/failure.mp3");
    SDKUtil::getInstance()->addUserEvent("fail_level", std::to_string(m.level));
}
