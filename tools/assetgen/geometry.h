#pragma once

// Pixel sizes of pictures and design-space points of layouts and bones.
struct Size {
    int w = 0;
    int h = 0;
};

struct Vec {
    double x = 0;
    double y = 0;
};
