#pragma once

// What the bubble board reports to whoever plays it: the course of the level,
// the points it scores, the dragons it frees and the charges it sends. Each
// report does nothing unless overridden, so a board can run on its own.
class BoardEvents {
public:
    // The opening move into place has ended or been skipped.
    virtual void gameReady() {}
    // The level is cleared and the rest of the board has fallen.
    virtual void chapterFinished() {}
    virtual void outOfBubbles() {}
    // The lowest row has moved.
    virtual void callbackToNotificationo() {}
    // The colours on the board have changed.
    virtual void checkTwoBallsColor() {}
    // A freed dragon has reached the counter.
    virtual void getDragons() {}
    // The board takes no more shots: the level is won or lost.
    virtual void setGameFlag() {}
    // The last trapped dragon is freed.
    virtual void setLevelOver() {}
    // A charge from a burst has reached the skill bar.
    virtual void addSkillProgress() {}
    virtual void addScore(int /*points*/) {}
    virtual bool isSoundOn() const { return true; }

protected:
    ~BoardEvents() = default;
};
