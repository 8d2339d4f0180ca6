#include "engine/render/wedge_fan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Texels kept around each wedge's edges: its smoothed edge and the texels a
// filtered sample there reads.
constexpr float kMargin = 3;
// The centre polygon's reach, of the picture's radius: out there the gaps
// between the wedges are wider than their margins.
constexpr float kCentre = 0.1f;

constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
constexpr uint16_t kFan[6] = {0, 1, 2, 0, 2, 3};

struct Picture {
    const Affine& world;
    Size size;
    const Rect& uv;
    Color4 color;

    // A point of the picture, kept inside it.
    Vertex at(Vec2 p) const {
        p.x = std::clamp(p.x, 0.0f, size.width);
        p.y = std::clamp(p.y, 0.0f, size.height);
        float u = uv.minX() + p.x / size.width * uv.size.width;
        float v = uv.maxY() - p.y / size.height * uv.size.height;
        return {world.apply(p), u, v, color};
    }
};

}  // namespace

void WedgeFan::draw(Renderer& renderer, const TextureHandle* texture, BlendMode mode, const Affine& world,
                    Size size, const Rect& uv, Color4 color, int count) {
    if (count < 3 || size.width <= 0 || size.height <= 0) return;
    const Picture picture{world, size, uv, color};
    const Vec2 centre{size.width / 2, size.height / 2};
    const float radius = std::min(size.width, size.height) / 2;
    const float step = 2 * static_cast<float>(M_PI) / static_cast<float>(count), half = step / 4;
    const float inner = radius * kCentre, outer = radius / std::cos(half) + kMargin;
    // Each wedge's side: along the edge at angle a, moved out by the margin.
    auto side = [&](int wedge, float sign, float along) {
        float a = static_cast<float>(wedge) * step + sign * half;
        Vec2 e{std::cos(a), std::sin(a)}, out{-sign * e.y, sign * e.x};
        return picture.at(
            {centre.x + along * e.x + kMargin * out.x, centre.y + along * e.y + kMargin * out.y});
    };
    for (int i = 0; i < count; ++i) {
        const Vertex wedge[4] = {side(i, -1, inner), side(i, -1, outer), side(i, 1, inner),
                                 side(i, 1, outer)};
        renderer.drawTriangles(texture, wedge, 4, kQuad, 6, mode);
        const Vertex middle[4] = {picture.at(centre), wedge[0], wedge[2], side((i + 1) % count, -1, inner)};
        renderer.drawTriangles(texture, middle, 4, kFan, 6, mode);
    }
}

}  // namespace engine
