#pragma once

#include "armature.h"

// Looping props: special bubbles, the pointing hand, the skip sign and the scenery.
class PropArmatures {
public:
    static Armature blueStone();  // "bluestone"
    static Armature magic();      // "magicagentia": one animation per colour
    static Armature fireBomb();   // "firebomb"
    static Armature lightBomb();  // "lightbomb"
    static Armature hand();       // "NewAnimation": 0 still, 1 tapping
    static Armature skip();       // "skip"
    static Armature scenery();    // "mapelement": 0 flower, 1 windmill
};
