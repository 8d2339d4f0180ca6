#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tools/autoplay/autoplay_session.h"
#include "tools/autoplay/soak_route.h"
#include "tools/autoplay/soak_verdict.h"

class GameFrame;
struct LevelResult;

// The reference player's levels back to back through the real screens, from
// the title screen of a fresh start: each level's end goes through its popups
// and the win or lose screen to the map, and the map's popup of the next level
// into its game. Every return to the map prints one JSON line with what the
// process holds; a summary line and the verdict on flatness end the run.
class SoakSession {
public:
    SoakSession(const AutoplayRequest& request, std::ostream& out);
    // The exit code: 0 when every level came round and the figures stayed flat.
    int run();

private:
    bool playLevel(int level);
    void report(int level, const LevelResult& result);
    long long bodiesAlive();
    // Prints the failure line and the summary; the exit code.
    int fail(int level, const std::string& failure);
    int summarize(bool completed);

    const AutoplayRequest& m_request;
    std::ostream& m_out;
    SoakRoute m_route;
    SoakVerdict m_verdict;
    // The played games' frames, to see whether any outlives its scene.
    std::vector<engine::WeakRef<GameFrame>> m_frames;
    std::string m_failure;  // why playLevel() stopped
    int m_won = 0;
};
