#pragma once

#include <string>

namespace desktop {

// A screen the window goes to by itself once the game has loaded, and what
// the player does there, so that each screen's cost can be measured in the
// real window: "title", "map", "map-drag" (a finger drags the map up and down
// without end), "game:LEVEL", "paused:LEVEL" (the back key pauses the level).
class WindowScenario {
public:
    // False with a reason for an unknown scenario.
    static bool parse(const std::string& text, WindowScenario& out, std::string& error);
    bool empty() const { return kind_ == Kind::None; }

    // Called before every frame of the window.
    void beforeFrame();

private:
    enum class Kind { None, Title, Map, MapDrag, Game, Paused };

    bool loaded() const;
    void open();
    void act();

    Kind kind_ = Kind::None;
    int level_ = 1;
    long long frame_ = -1;  // frames since the title came up; -1 while loading
};

}  // namespace desktop
