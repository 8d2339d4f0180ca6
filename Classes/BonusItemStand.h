#pragma once

#include <optional>

#include "engine/core/geometry.h"

class CannonQueue;
class FrameSound;
class LevelSession;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The bonus item the player brought to the level, bobbing on its stand right of
// the cannon until a tap spends it: the long aiming line, the colour ball or the
// fire bomb in the cannon.
class BonusItemStand {
public:
    // The stand and the item on the cannon layer, when the session offers one.
    void build(engine::Node& cannonLayer, CannonQueue& cannon, LevelSession& session,
               const FrameSound& sound);

    // The item is still offered and the point (in the cannon layer) is on it.
    bool holds(engine::Vec2 layerPoint) const;
    // The item's box in the cannon layer while it is offered.
    std::optional<engine::Rect> box() const;
    void spend();
    // bonus item := 0; its picture slides off towards the cannon.
    void takeAway();

private:
    CannonQueue* m_cannon = nullptr;
    LevelSession* m_session = nullptr;
    const FrameSound* m_sound = nullptr;
    // A child of the cannon layer until it is spent.
    engine::Sprite* m_picture = nullptr;
};
