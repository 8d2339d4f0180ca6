#pragma once

namespace engine {
class Node;
}

// The z of a popup over the game.
inline constexpr int kPopupZ = 100;

// Puts a popup or screen on the game frame's parent, over the game, at the visible
// origin; nothing when the frame has no parent.
void showOverGame(engine::Node& frame, engine::Node* node, int z);
