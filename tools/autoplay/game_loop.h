#pragma once

#include <optional>

#include "engine/core/node.h"
#include "tools/autoplay/level_result.h"

class GameFrame;

// Launches the game the way the host does and runs frames until the loading
// screen has gone; false when the game could not start.
bool launchGame();

// One frame of the headless game at the player's fixed step; open background
// loads finish first, so every run sees them at the same frame.
void runFrame();
// The game frame of the running scene, or null.
GameFrame* runningFrame();
// The reference player plays the level whose game scene is opening or open,
// to its end or until it gives up; with `humanSeed`, as the human-paced player.
LevelResult playRunningLevel(int level, bool useItem, std::optional<unsigned> humanSeed = std::nullopt);

// The first node of type T in the tree under `root` (itself included), or null.
template <class T>
T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->children())
        if (T* found = findNode<T>(child)) return found;
    return nullptr;
}
