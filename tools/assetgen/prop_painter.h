#pragma once

#include "picture.h"
#include "rgb.h"

// Props for the animations and the bonus items.
class PropPainter {
public:
    static Paint hand();
    static Paint bomb();
    static Paint gem();
    static Paint orb();
    static Paint flower();
    static Paint millTower();
    static Paint millBlades();
    static Paint item(int number);  // 1 long aim, 2 colour ball, 3 fire bomb
};
