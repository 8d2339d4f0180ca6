/*
 * Moves the game from screen to screen by running frames, looking into the running scene and
 * touching the centre of the buttons found there. Each public step waits with waitFor() until a
 * screen is there, pauses in look(), taps, and waits for what the tap leads to. A soak calls
 * startFromTitle() once, then backToMap() after each decided level and playFromMap() for the next.
 * A wait that runs out leaves its text in m_failure, and false passes up through the callers.
 */
#include "tools/autoplay/soak_route.h"

#include "GameFrame.h"
#include "GotBonus.h"
#include "LevelScene.h"
#include "PlayerProgress.h"
#include "PopLayer.h"
#include "ResultLayer.h"
#include "StartScene.h"
#include "SuccessLayer.h"
#include "TargetLayer.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "tools/autoplay/game_loop.h"

namespace {

constexpr const char* kTitlePlayButton = "jb_31";
// An unlock, a rating and a play-on offer come at most, one after another.
constexpr int kMostEndPopups = 4;

// Searches afresh on each call, because a frame run in between may have changed the scene or
// closed a popup.
template <class T>
T* inScene() {
    return findNode<T>(engine::Director::instance().runningScene());
}

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

std::string levelText(int level) { return " of level " + std::to_string(level); }

// A popup over a finished level and what a player taps to get past it: no
// play-on, no rating, and the unlock celebration anywhere.
struct EndPopup {
    engine::Node* popup = nullptr;
    const engine::Node* wayOn = nullptr;
};

// The celebration comes first and is its own way on, since a tap on it closes it. For the other
// two the button index differs: 0 on the play-on offer, 1 on the rating. With none of them up,
// both pointers are null.
EndPopup findEndPopup() {
    if (auto* celebration = inScene<GotBonus>()) return {celebration, celebration};
    auto* pop = inScene<PopLayer>();
    if (pop && pop->type() == Pop_PlayOn) return {pop, pop->button(0)};
    if (pop && pop->type() == Pop_RateStar) return {pop, pop->button(1)};
    return {};
}

}  // namespace

bool SoakRoute::waitFor(const std::string& what, const std::function<bool()>& ready) {
    for (int frame = 0; frame < kMostWaitFrames; ++frame) {
        if (ready()) return true;
        runFrame();
    }
    // The last frame run may have brought the screen, so the condition is asked once more before
    // the wait counts as failed.
    if (ready()) return true;
    m_failure = what + " did not come within " + std::to_string(kMostWaitFrames) + " frames";
    return false;
}

void SoakRoute::look() {
    for (int frame = 0; frame < kLookFrames; ++frame) runFrame();
}

void SoakRoute::tap(const engine::Node& button) {
    const engine::Size size = button.contentSize();
    tapAt(button.convertToWorldSpace({size.width / 2, size.height / 2}));
}

void SoakRoute::tapAt(engine::Vec2 world) {
    // A frame runs between touch and release, so the game sees the button held. None runs after
    // the release; its effect shows in the caller's next wait.
    events().touchBegan(world);
    runFrame();
    events().touchEnded(world);
}

bool SoakRoute::startFromTitle(int level) {
    if (!waitFor("the title screen", [] { return inScene<StartScene>() != nullptr; })) return false;
    look();
    const bool firstLaunch = PlayerProgress().get(StoreKeys::kLockNum) == 0;
    // Only level 1 on a first launch goes through the title's play button. Level 5, or level 1
    // with progress stored, opens the map directly.
    if (level != 1 || !firstLaunch) return openMapAt(level) && playFromMap(level);
    engine::Node* play = inScene<StartScene>()->findByName(kTitlePlayButton);
    if (!play) {
        m_failure = "the title screen has no play button";
        return false;
    }
    tap(*play);
    return enterGame(level);
}

bool SoakRoute::playFromMap(int level) {
    const auto popupReady = [level] {
        const TargetLayer* popup = inScene<TargetLayer>();
        return popup && popup->level() == level && popup->isReady();
    };
    auto* popup = inScene<TargetLayer>();
    // A popup for another level counts as none, and the map is opened again at the wanted level. A
    // popup already up may still be unready, so the wait below is needed in both cases.
    if ((!popup || popup->level() != level) && !openMapAt(level)) return false;
    if (!waitFor("the popup" + levelText(level), popupReady)) return false;
    look();
    // Fetched again, because the frames run since the first lookup may have replaced the popup.
    tap(*inScene<TargetLayer>()->playButton());
    return enterGame(level);
}

bool SoakRoute::backToMap(int level) {
    if (!closeEndPopups(level)) return false;
    // Not null: closeEndPopups() returns true only with a result screen in the scene.
    ResultLayer* result = inScene<ResultLayer>();
    // The win screen opens the map at the next level, the lose screen's retry at this one.
    const bool won = dynamic_cast<SuccessLayer*>(result) != nullptr;
    look();
    tap(*result->onButton());
    return waitForMap(
        std::string("the map after the ") + (won ? "win" : "lose") + " screen" + levelText(level),
        won ? level + 1 : level);
}

bool SoakRoute::closeEndPopups(int level) {
    // Either screen ends the wait. A popup whose button is not there yet has a null `wayOn`, so it
    // is waited for.
    const auto next = [] { return inScene<ResultLayer>() || findEndPopup().wayOn; };
    // These are rounds: three popups and then the result screen use all four.
    for (int shown = 0; shown < kMostEndPopups; ++shown) {
        if (!waitFor("the win or lose screen" + levelText(level), next)) return false;
        if (inScene<ResultLayer>()) return true;
        look();
        const EndPopup end = findEndPopup();
        // The popup may have gone during the look; there is nothing to tap then, and the next
        // round waits again.
        if (!end.wayOn) continue;
        const std::string what = std::string("the end of the ") + end.popup->typeName() + levelText(level);
        // Closing may destroy the popup while the wait still asks about it, so it is held weakly;
        // freed or taken out of its parent both count as closed. Its name is read above for the
        // same reason.
        const engine::WeakRef<engine::Node> closing(end.popup);
        tap(*end.wayOn);
        if (!waitFor(what, [&closing] { return !closing.get() || !closing.get()->parent(); })) return false;
    }
    m_failure =
        "more than " + std::to_string(kMostEndPopups) + " popups before the result screen" + levelText(level);
    return false;
}

bool SoakRoute::openMapAt(int level) {
    engine::Director::instance().replaceSceneWithFade(LevelScene::createSceneAndPlay(level, true, 0), 0.5f);
    return waitForMap("the map at level " + std::to_string(level), level);
}

// The map has played its opening and the player has looked at it: the coins have landed.
bool SoakRoute::waitForMap(const std::string& what, int entryLevel) {
    // Comparing the entry level keeps a map opened at another level from passing for the awaited
    // one, and a blocked map is not yet ready for touches.
    const bool opened = waitFor(what, [entryLevel] {
        const LevelScene* map = inScene<LevelScene>();
        return map && map->entryLevel() == entryLevel && !map->isBlocked();
    });
    if (opened) look();
    return opened;
}

bool SoakRoute::enterGame(int level) {
    return waitFor("the game" + levelText(level), [level] {
        const GameFrame* frame = runningFrame();
        return frame && frame->level() == level;
    });
}
