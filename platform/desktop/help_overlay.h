#pragma once

namespace engine {
class Node;
}

namespace desktop {

// The controls' help drawn over the game, sized to the visible area as it is
// when made.
engine::Node* createHelpOverlay();

}  // namespace desktop
