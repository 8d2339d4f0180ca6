#pragma once

#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

// The way a player goes between levels: the title screen, the popups at the
// end of a level, the win or lose screen, the map and the level's popup, by
// touches on their buttons and at their own pace. Each step waits a bounded
// number of frames for the screen it leads to; one that does not come is a
// failure, described in failure().
class SoakRoute {
public:
    // Far beyond the slowest screen: the bonus balls of a cleared board take a few seconds.
    static constexpr int kMostWaitFrames = 60 * 30;
    // A person looks at a new screen about this long before touching it.
    static constexpr int kLookFrames = 60;

    // From the title screen into the game of `level`: the first launch's play
    // goes straight into level 1, otherwise the map opens at the level.
    bool startFromTitle(int level);
    // From a level the game has decided back to the map, with the map's opening played out.
    bool backToMap(int level);
    // From the map into the game of `level`: its popup's play button, with the
    // map opened at the level first unless that popup is already up.
    bool playFromMap(int level);

    const std::string& failure() const { return m_failure; }

private:
    bool waitFor(const std::string& what, const std::function<bool()>& ready);
    bool closeEndPopups(int level);
    bool openMapAt(int level);
    bool waitForMap(const std::string& what, int entryLevel);
    bool enterGame(int level);
    void look();
    // Down, one frame, up: on the centre of a node, or at a point of the visible area.
    static void tap(const engine::Node& button);
    static void tapAt(engine::Vec2 world);

    std::string m_failure;
};
