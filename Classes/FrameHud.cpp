/*
 * Builds the pictures and numbers shown over a level and hangs them on the frame node, keeping
 * plain pointers to the numbers that change later. The top bar can be built at once, but the
 * dragon counter shows the session's counts, so those must be set before it is added. The freed
 * count is read again from the session at each update, so no second tally is kept here.
 */
#include "FrameHud.h"

#include "FunnyNumber.h"
#include "LevelSession.h"
#include "PlayerProgress.h"
#include "engine/core/actions.h"
#include "rules/board_geometry.h"
#include "utils/Pictures.h"

namespace {

constexpr float kFrameWidth = rules::kFrameWidth;
constexpr float kFrameHeight = 1280;
constexpr int kPulseTag = 1;

FunnyNumber* makeNumber(NumberType style, bool separators, int value) {
    FunnyNumber* number = FunnyNumber::create();
    number->initFunnyNumber(style, separators);
    number->setNumber(value, false);
    return number;
}

}  // namespace

void FrameHud::addTopBar(engine::Node* frame, int level) {
    engine::Sprite* bar = addPicture(frame, "gametopbar.png", {kFrameWidth / 2, 0});
    bar->setScaleY(0.6f);
    // At a vertical scale of 0.6, half the drawn height is 0.3 of the content height, which puts
    // the bar's top edge at 1280.
    bar->setPositionY(kFrameHeight - bar->contentSize().height * 0.3f);
    addPicture(frame, "levelframe.png", {105, 1240})->setScale(0.8f);

    m_coinNumber = makeNumber(NumberWhite, true, PlayerProgress().get(StoreKeys::kTotalGolds));
    m_coinNumber->setPosition(90, 1225);
    m_coinNumber->setScale(0.6f, 0.75f);
    m_coinNumber->setVisible(false);
    frame->addChild(m_coinNumber);

    addPicture(frame, "fontlevel.png", {310, 1242})->setScale(0.8f);
    FunnyNumber* levelNumber = makeNumber(NumberYellow, false, level);
    levelNumber->setPosition(415, 1242);
    levelNumber->setScale(0.6f);
    frame->addChild(levelNumber);

    addPicture(frame, "gamefontscore.png", {545, 1260})->setScale(0.8f);
    m_scoreNumber = makeNumber(NumberWhite, true, 0);
    m_scoreNumber->setPosition(545, 1225);
    m_scoreNumber->setScale(0.6f, 0.75f);
    frame->addChild(m_scoreNumber);
}

// Freed on the left, trapped on the right, of the slash at the dragon-tag position.
void FrameHud::addDragonCounter(engine::Node* frame, const LevelSession& session) {
    engine::Sprite* slash = addPicture(frame, "white10.png", kDragonTagPosition, 5);
    slash->setScale(0.7f);
    const engine::Vec2 offset{0.3f * slash->contentSize().width, 0};
    m_onBoardNumber = makeNumber(NumberWhite, false, session.trappedDragons());
    m_onBoardNumber->setAnchorPoint({0, 0.5f});
    m_onBoardNumber->setPosition(kDragonTagPosition + offset);
    m_rescuedNumber = makeNumber(NumberWhite, false, session.freedDragons());
    m_rescuedNumber->setAnchorPoint({1, 0.5f});
    m_rescuedNumber->setPosition(kDragonTagPosition - offset);
    for (FunnyNumber* number : {m_onBoardNumber, m_rescuedNumber}) {
        number->setScale(0.55f, 0.7f);
        frame->addChild(number, 5);
    }
}

void FrameHud::showFreedDragon(const LevelSession& session) {
    // Null until addDragonCounter has run.
    if (!m_rescuedNumber) return;
    m_rescuedNumber->setNumber(session.freedDragons(), false);
    // Without this, a dragon freed during a pulse would leave two sequences scaling the same
    // number. The last step returns to 0.55 by 0.7, the resting scale set in addDragonCounter.
    m_rescuedNumber->stopActionByTag(kPulseTag);
    engine::Sequence* pulse =
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 0.9f, 1.2f), engine::Delay::create(0.4f),
                                  engine::ScaleTo::create(0.2f, 0.55f, 0.7f)});
    pulse->setTag(kPulseTag);
    m_rescuedNumber->runAction(pulse);
}
