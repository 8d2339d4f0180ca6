/*
 * Reduces a picture's alpha channel to a table that tells whether a rectangle is fully opaque. The
 * constructor marks each block holding a non-opaque pixel and sums the marks; opaque then needs
 * four table reads.
 */
#include "engine/render/opacity_map.h"

#include <algorithm>

namespace engine {

OpacityMap::OpacityMap(int width, int height, const uint8_t* rgba) : width_(width), height_(height) {
    // A map left like this has no sums and is not all opaque, so opaque answers false.
    if (width <= 0 || height <= 0 || !rgba) return;
    blocksX_ = (width + kBlock - 1) / kBlock;
    int blocksY = (height + kBlock - 1) / kBlock;
    std::vector<uint8_t> transparent(static_cast<std::size_t>(blocksX_) * blocksY, 0);
    bool any = false;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 255) continue;
            transparent[(y / kBlock) * blocksX_ + x / kBlock] = 1;
            any = true;
        }
    }
    allOpaque_ = !any;
    if (allOpaque_) return;
    sums_.assign(static_cast<std::size_t>(blocksX_ + 1) * (blocksY + 1), 0);
    // Row 0 and column 0 stay 0, so the sums need no special case at the edges.
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX_; ++bx)
            sums_[(by + 1) * (blocksX_ + 1) + bx + 1] =
                transparent[by * blocksX_ + bx] + transparentBefore(bx, by + 1) +
                transparentBefore(bx + 1, by) - transparentBefore(bx, by);
}

bool OpacityMap::opaque(int x0, int y0, int x1, int y1) const {
    if (allOpaque_) return true;
    if (sums_.empty()) return false;
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, 0, height_);
    // An empty rectangle holds no transparent pixel.
    if (x0 >= x1 || y0 >= y1) return true;
    int bx0 = x0 / kBlock, by0 = y0 / kBlock;
    // The end is rounded up to whole blocks: x from 5 to 17 takes blocks 0 to 2, pixels 0 to 23.
    int bx1 = (x1 + kBlock - 1) / kBlock, by1 = (y1 + kBlock - 1) / kBlock;
    int count = transparentBefore(bx1, by1) - transparentBefore(bx0, by1) - transparentBefore(bx1, by0) +
                transparentBefore(bx0, by0);
    return count == 0;
}

}  // namespace engine
