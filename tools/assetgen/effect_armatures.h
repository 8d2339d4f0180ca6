#pragma once

#include "armature.h"

// One-shot bursts and glows.
class EffectArmatures {
public:
    static Armature pop();         // "light": a bubble bursting
    static Armature glassBreak();  // "bubblebreak"
    static Armature explosion();   // "firebombing"
    static Armature thunder();     // "lightbombeffect"
    static Armature muzzle();      // "batterylight"
    static Armature buttonGlow();  // "anniudiguang": 0 soft glow, 1 warning flashes
};
