#pragma once

// How the board comes down while a level runs and where that ends it, in the
// frame's units: the lowest row's lower edge shows the red alert from one line
// and loses the level on reaching another.
namespace rules {

inline constexpr float kLoseLine = 450;
inline constexpr float kRedAlertLine = 600;
// The frame's top edge: rows above it are out of sight and out of play.
inline constexpr float kScreenTop = 1280;
// From this level on the board comes down faster.
inline constexpr int kFasterDescentLevel = 11;

// How far the board comes down in `dt` seconds of a level.
inline float descentIn(float dt, int level) {
    return dt * 60 * (level < kFasterDescentLevel ? 0.15f : 0.18f);
}

struct EdgeReach {
    bool alert = false;
    bool lost = false;
};
// Where the lowest row's lower edge stands, `edgeY` frame units up.
inline EdgeReach edgeReach(float edgeY) { return {edgeY <= kRedAlertLine, edgeY <= kLoseLine}; }

}  // namespace rules
