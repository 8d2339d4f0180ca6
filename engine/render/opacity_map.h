#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Where a picture has no transparent pixel, found once at load, so that the
// parts drawn from it can skip blending. Kept per block of pixels with
// prefix sums: any rectangle is answered in constant time for a fraction of
// the picture's memory.
class OpacityMap {
public:
    OpacityMap() = default;
    // rgba: straight RGBA8, rows top to bottom.
    OpacityMap(int width, int height, const uint8_t* rgba);

    // True when every pixel of [x0, x1) x [y0, y1) (clamped to the picture) is
    // opaque. A block only partly inside counts whole: the answer may say "not
    // opaque" near a transparent neighbour, never the reverse.
    bool opaque(int x0, int y0, int x1, int y1) const;
    bool allOpaque() const { return allOpaque_; }

    static constexpr int kBlock = 8;

private:
    // Transparent blocks in [0, bx) x [0, by).
    int transparentBefore(int bx, int by) const { return sums_[by * (blocksX_ + 1) + bx]; }

    int width_ = 0;
    int height_ = 0;
    int blocksX_ = 0;
    bool allOpaque_ = false;
    std::vector<int> sums_;  // empty when the picture is all opaque
};

}  // namespace engine
