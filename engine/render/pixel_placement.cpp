#include "engine/render/pixel_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/pixel_rects.h"

namespace engine {
namespace {

// The software renderer truncates texel coordinates: texel k is asked for a
// little past k, so that rounding never lands it on k - 1 (the far edge is
// exact, and past it nothing would be drawn).
constexpr float kTexelNudge = 1.0f / 512;

}  // namespace

bool Upright::textureAlong() const {
    return at[0][0]->tex_coord.x == at[0][1]->tex_coord.x && at[1][0]->tex_coord.x == at[1][1]->tex_coord.x &&
           at[0][0]->tex_coord.y == at[1][0]->tex_coord.y && at[0][1]->tex_coord.y == at[1][1]->tex_coord.y;
}

bool findUpright(const SDL_Vertex* v, Upright& out) {
    out.x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    out.x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    out.y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    out.y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    if (out.x1 - out.x0 <= 0 || out.y1 - out.y0 <= 0) return false;
    for (auto& column : out.at)
        for (const SDL_Vertex*& corner : column) corner = nullptr;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = v[i].position;
        bool left = p.x == out.x0, right = p.x == out.x1, top = p.y == out.y0, bottom = p.y == out.y1;
        if ((left == right) || (top == bottom)) return false;
        const SDL_Color& c = v[i].color;
        const SDL_Color& c0 = v[0].color;
        if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
        out.at[right][bottom] = &v[i];
    }
    for (auto& column : out.at)
        for (const SDL_Vertex* corner : column)
            if (!corner) return false;
    return true;
}

// GL fills the pixels whose centres lie inside a rectangle and samples the
// texture there; the software renderer cuts a rectangle's edges and texels
// down to whole numbers and stretches the texels across. So the edges are
// put on the pixels GL would fill, and a picture shown at another size (or
// mirrored) is to be drawn from a copy stretched to that size once.
PixelFit placeOnPixels(SDL_Vertex* quad, int textureWidth, int textureHeight, Placement& placement) {
    Upright r;
    if (!findUpright(quad, r)) return PixelFit::Placed;
    auto edge = [](float v) { return std::ceil(v - 0.5f); };
    float left = edge(r.x0), right = edge(r.x1), top = edge(r.y0), bottom = edge(r.y1);
    if (right <= left || bottom <= top) return PixelFit::None;
    bool onRight[4], onBottom[4];
    for (int i = 0; i < 4; ++i) {
        onRight[i] = r.right(quad[i]);
        onBottom[i] = r.bottom(quad[i]);
    }
    SDL_FPoint first = r.at[0][0]->tex_coord, last = r.at[1][1]->tex_coord;
    for (int i = 0; i < 4; ++i) quad[i].position = {onRight[i] ? right : left, onBottom[i] ? bottom : top};
    if (textureWidth <= 0 || !r.textureAlong()) return PixelFit::Placed;

    const int w = textureWidth, h = textureHeight;
    auto texel = [](float f, int size) {
        return static_cast<int>(std::lround(f * static_cast<float>(size)));
    };
    int sx0 = texel(first.x, w), sx1 = texel(last.x, w), sy0 = texel(first.y, h), sy1 = texel(last.y, h);
    bool mirrorX = sx1 < sx0, mirrorY = sy1 < sy0;
    SDL_Rect source = intersection(
        {std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)}, {0, 0, w, h});
    if (isEmpty(source)) return PixelFit::Placed;
    auto width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
    placement = {source, width, height, mirrorX, mirrorY};
    if (mirrorX || mirrorY || source.w != width || source.h != height) return PixelFit::Stretched;
    for (int i = 0; i < 4; ++i)
        quad[i].tex_coord = {texelAt(source.x + (onRight[i] ? source.w : 0), w),
                             texelAt(source.y + (onBottom[i] ? source.h : 0), h)};
    return PixelFit::Placed;
}

float texelAt(int texel, int size) {
    if (texel >= size) return 1;
    return (static_cast<float>(texel) + kTexelNudge) / static_cast<float>(size);
}

void sampleWhole(SDL_Vertex* quad, int width, int height) {
    Upright u;
    if (!findUpright(quad, u)) return;
    for (int i = 0; i < 4; ++i)
        quad[i].tex_coord = {texelAt(u.right(quad[i]) ? width : 0, width),
                             texelAt(u.bottom(quad[i]) ? height : 0, height)};
}

bool cutsExactly(const SDL_Vertex* v, int count) {
    Upright u;
    return count == 4 && findUpright(v, u) && u.textureAlong();
}

bool cutRectangle(const SDL_Vertex* v, const SDL_Rect& r, SDL_Vertex* out) {
    Upright u;
    if (!findUpright(v, u) || !u.textureAlong()) return false;
    auto tex = [&](float x, float y) {
        float fx = (x - u.x0) / (u.x1 - u.x0), fy = (y - u.y0) / (u.y1 - u.y0);
        auto mix = [](SDL_FPoint a, SDL_FPoint b, float f) {
            return SDL_FPoint{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        };
        return mix(mix(u.at[0][0]->tex_coord, u.at[1][0]->tex_coord, fx),
                   mix(u.at[0][1]->tex_coord, u.at[1][1]->tex_coord, fx), fy);
    };
    float cx0 = std::max(u.x0, static_cast<float>(r.x)), cx1 = std::min(u.x1, static_cast<float>(r.x + r.w));
    float cy0 = std::max(u.y0, static_cast<float>(r.y)), cy1 = std::min(u.y1, static_cast<float>(r.y + r.h));
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    for (int i = 0; i < 4; ++i) {
        out[i] = v[i];
        out[i].position = {u.right(v[i]) ? cx1 : cx0, u.bottom(v[i]) ? cy1 : cy0};
        out[i].tex_coord = tex(out[i].position.x, out[i].position.y);
    }
    return true;
}

}  // namespace engine
