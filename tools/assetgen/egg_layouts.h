#pragma once

#include "layout.h"

// Small layouts played inside popups: the tutorial egg, the lucky egg and the rain cloud.
class EggLayouts {
public:
    // Cracks a little over 0-70, more over 90-160 and hatches from 190.
    static Layout tutorialEgg();
    // Idles over 0-100 and breaks open over 100-190.
    static Layout luckyEgg();
    static Layout rain();
};
