#pragma once

#include "picture.h"
#include "rgb.h"

// The game screen's fixtures: bars, ceiling, cans, cannon parts and the skill egg.
class HudPainter {
public:
    enum class Egg { Frame, Charge, Full };

    static Paint plank(Rgb wood);  // top bars and the ceiling
    static Paint bottomBar();
    static Paint deepSoil();  // below the bottom bar on screens taller than the frame
    static Paint counterFrame();
    static Paint can(Rgb c);
    static Paint canBack();
    static Paint alertLine();
    static Paint barrel();
    static Paint cannonBase();
    static Paint swapWheel();
    static Paint nextStand();
    static Paint skillEgg(Egg kind);
    static Paint pillar();
    static Paint itemStand();
    static Paint shadow();
    static Paint ground(Rgb grass, Rgb soil);
};
