#pragma once

#include "layout.h"

// Full-screen layouts: the loading screen, the title screen and the level map.
class ScreenLayouts {
public:
    static Layout loading();
    static Layout menu();
    static Layout map();
};
