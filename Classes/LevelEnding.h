#pragma once

#include "GameTypes.h"

class CannonQueue;
class FrameHud;
class FrameSound;
class GameZone;
class LevelSession;
class b2World;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The end of a level: after a clear the bonus balls fired into the cans, the
// dragon unlocked on its level's first clear, the rating request and the win
// screen; after a loss the play-on offer and the lose screen.
class LevelEnding {
public:
    // What it works on, all the frame's. The popups go on the frame's parent and
    // answer through the frame, so an answer after the frame has gone is dropped.
    struct Parts {
        engine::Node& frame;
        GameZone& board;
        b2World& world;
        CannonQueue& cannon;
        LevelSession& session;
        const FrameHud& hud;
        const FrameSound& sound;
        engine::Sprite& redAlert;
        // Shots are accepted; a popup or a result screen is open.
        bool& playing;
        bool& popupOpen;
        float boardScale;
        int level;
        GameMode mode;
    };

    explicit LevelEnding(const Parts& parts) : m(parts) {}

    void chapterFinished();
    void outOfBubbles();
    void spurtBubbles();
    void checkUnlock();
    void popWinDialog();
    void popLoseDialog();
    void playOn();
    void playOnStart();

private:
    void turnCannonAtRandom();
    void fireBonusBall();
    // The celebration of a dragon unlocked on its level's first clear; false when none is due.
    bool unlockDragon();
    void askForRating();

    Parts m;
};
