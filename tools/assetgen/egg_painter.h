#pragma once

#include "picture.h"
#include "rgb.h"

// The egg of the level popup: whole, cracked and broken in two.
class EggPainter {
public:
    enum class Part { Whole, Crack1, Crack2, Top, Bottom };

    static Paint egg(Rgb shell, Rgb spots, Part part);
};
