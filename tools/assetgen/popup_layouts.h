#pragma once

#include "layout.h"

// The level-start popup and the win and lose screens.
class PopupLayouts {
public:
    static Layout target();
    static Layout success();
    static Layout fail();
};
