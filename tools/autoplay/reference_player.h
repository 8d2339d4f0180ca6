#pragma once

#include <optional>

#include "GameTypes.h"
#include "engine/core/geometry.h"
#include "tools/autoplay/human_player.h"
#include "tools/autoplay/level_result.h"
#include "tools/autoplay/shot_planner.h"

class GameFrame;
class GameZone;

// Plays the running level as a person does: it looks at the frame and the
// board and touches the frame (aim and release, swap, skill, bonus item, the
// guides' boxes, the skip button). It never changes the board itself.
class ReferencePlayer {
public:
    // With `humanSeed` the shots are a human-paced player's (HumanPlayer), otherwise the planner's.
    ReferencePlayer(int level, bool useItem, std::optional<unsigned> humanSeed = std::nullopt);

    // After every frame of the game: looks and maybe touches.
    void afterFrame(GameFrame* frame);
    // The level has been decided (or given up on).
    bool finished() const { return m_result.has_value(); }
    const std::optional<LevelResult>& result() const { return m_result; }
    // Gives up: the level counts as lost for this reason.
    void giveUp(const char* reason);

    static constexpr float kFrameSeconds = 1.0f / 60;

private:
    void watch(GameFrame& frame);
    bool waitingOnGuide(GameFrame& frame);
    bool busy(const GameZone& board);
    void act(GameFrame& frame);
    void actHuman(GameFrame& frame, engine::Vec2 start, int current, int next);
    void shoot(GameFrame& frame, float angle);
    void scratch(GameFrame& frame);
    void finish(GameFrame& frame, bool won, const char* reason);
    LevelResult resultSoFar() const;

    // Touches, in the frame's space.
    void tap(GameFrame& frame, engine::Vec2 point);
    // A point of the cannon layer in the frame's space.
    static engine::Vec2 layerPoint(const GameFrame& frame, engine::Vec2 p);
    float lowestEdge(const GameZone& board) const;
    int dragonsOnScreen(const GameZone& board) const;
    static int framesOf(double seconds);

    int m_level;
    bool m_itemPending;
    ShotPlanner m_planner;
    std::optional<HumanPlayer> m_human;
    std::optional<HumanPlayer::Choice> m_aim;  // the human's shot, fired once its time is up
    bool m_guideRead = false;
    int m_dragonsInSight = -1;
    std::optional<LevelResult> m_result;

    bool m_skipTapped = false;
    bool m_started = false;
    double m_playSeconds = 0;
    double m_sinceShot = 0;
    int m_restFrames = 0;   // frames to let a settled shot finish its drop
    int m_pauseFrames = 0;  // frames to let a touch take effect
    bool m_swappedLast = false;
    int m_shots = 0;
    bool m_wasFlying = false;
    static constexpr float kUnseenEdge = 1e9f;
    float m_lowestEdge = kUnseenEdge;
    int m_endFrames = -1;  // frames since the level was decided
    bool m_won = false;
};
