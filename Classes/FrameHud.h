#pragma once

#include "engine/core/node.h"

class FunnyNumber;
class LevelSession;

// The numbers of the heads-up display over a level: the level, the score the
// board counts up, the hidden coin total the popups spend from, and the dragon
// counter (freed / trapped), which shows the session's counts.
class FrameHud {
public:
    // The picture the dragon counter is centred on.
    static constexpr engine::Vec2 kDragonTagPosition{124, 1240};

    // The bar along the top with the level, the score and the coin total.
    void addTopBar(engine::Node* frame, int level);
    // Once the level is in play.
    void addDragonCounter(engine::Node* frame, const LevelSession& session);
    // The freed count catches up with the session and pulses.
    void showFreedDragon(const LevelSession& session);

    FunnyNumber* coinNumber() const { return m_coinNumber; }
    FunnyNumber* scoreNumber() const { return m_scoreNumber; }
    const FunnyNumber* rescuedNumber() const { return m_rescuedNumber; }
    const FunnyNumber* onBoardNumber() const { return m_onBoardNumber; }

private:
    // Children of the frame, which outlives its display.
    FunnyNumber* m_coinNumber = nullptr;
    FunnyNumber* m_scoreNumber = nullptr;
    FunnyNumber* m_rescuedNumber = nullptr;
    FunnyNumber* m_onBoardNumber = nullptr;
};
