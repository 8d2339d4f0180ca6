#pragma once

#include <string>

#include "armature.h"
#include "palette.h"

// The three dragons as companions (side view), as celebrities (front view) and trapped in
// a bubble on the board.
class DragonArmatures {
public:
    // 0 stand, 1 idle, 2 skill (once), 3 skill ready. The drawing stands at `stand` from the
    // armature's origin.
    static Armature side(const std::string& name, palette::DragonScheme s, Vec stand = {});
    // 0 idle, 1 happy, 2 sad.
    static Armature front(const std::string& name, palette::DragonScheme s);
    // 0 trapped in its bubble, 1 flying free.
    static Armature trapped(const std::string& name, palette::DragonScheme s);
};
