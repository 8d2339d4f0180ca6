#pragma once

#include <string>

#include "engine/anim/armature.h"
#include "engine/render/sprite.h"

// A picture from the loaded sheets, placed on parent.
engine::Sprite* addPicture(engine::Node* parent, const std::string& frame, engine::Vec2 at, int z = 0);
// An animation already playing, placed on parent.
engine::Armature* addAnimation(engine::Node* parent, const char* name, int animation, engine::Vec2 at,
                               int z = 0);
