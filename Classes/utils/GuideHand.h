#pragma once

#include "engine/anim/armature.h"

// The pointing hand of the tutorials and the pink dragon's swipe, already moving, not yet on a parent.
engine::Armature* createGuideHand(engine::Vec2 at);
// The hand on parent, named "shou" so its screen can take it away, fading in after delay seconds.
void fadeInGuideHand(engine::Node* parent, engine::Vec2 at, float delay);
