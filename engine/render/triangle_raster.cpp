#include "engine/render/triangle_raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// A value over the output that is linear in x and y.
struct Plane {
    float at0 = 0, dx = 0, dy = 0;
    float at(float x, float y) const { return at0 + dx * x + dy * y; }
};

Plane planeThrough(const SDL_FPoint* p, const float* f, float area) {
    float x1 = p[1].x - p[0].x, y1 = p[1].y - p[0].y, x2 = p[2].x - p[0].x, y2 = p[2].y - p[0].y;
    Plane plane;
    plane.dx = ((f[1] - f[0]) * y2 - (f[2] - f[0]) * y1) / area;
    plane.dy = ((f[2] - f[0]) * x1 - (f[1] - f[0]) * x2) / area;
    plane.at0 = f[0] - plane.dx * p[0].x - plane.dy * p[0].y;
    return plane;
}

// Where an edge crosses the row at `y`; the same for both triangles sharing
// it, so that their pixels neither overlap nor leave a gap.
float edgeX(SDL_FPoint a, SDL_FPoint b, float y) {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// The first pixel whose centre is at or past `edge`, inside [low, high].
int firstCentre(float edge, int low, int high) {
    float c = std::ceil(edge - 0.5f);
    if (!(c > static_cast<float>(low))) return low;
    if (c > static_cast<float>(high)) return high;
    return static_cast<int>(c);
}

// The texel nearest to texel coordinates less half a texel, in 16.16 fixed
// point, clamped at the texture's edge unless the caller knows it is inside.
template <bool kClamp = true>
inline uint32_t texelAt(const RasterPixels& t, int32_t s, int32_t u) {
    int x = (s + 0x8000) >> 16, y = (u + 0x8000) >> 16;
    if (kClamp) {
        x = std::clamp(x, 0, t.width - 1);
        y = std::clamp(y, 0, t.height - 1);
    }
    return t.pixels[static_cast<std::ptrdiff_t>(y) * t.pitch + x];
}

// Whether `count` texel coordinates from `at` stepping by `step` all fall
// inside [0, size): they move one way, so the first and last tell.
bool staysInside(int32_t at, int32_t step, int count, int size) {
    auto texel = [](int64_t c) { return (c + 0x8000) >> 16; };
    int64_t first = texel(at), last = texel(at + static_cast<int64_t>(step) * (count - 1));
    return first >= 0 && last >= 0 && first < size && last < size;
}

// Texel coordinates in 16.16 fixed point at pixel `from` of a row, less half
// a texel, counted from the output's left edge: the same at a pixel wherever
// a clip starts the span, so that a part redrawn shows the texels of the whole.
int32_t along(const Plane& plane, int row, int from, int32_t& step) {
    const double y = row + 0.5;
    auto start = std::llround((plane.at0 + plane.dy * y + plane.dx * 0.5 - 0.5) * 65536.0);
    auto dx = std::llround(static_cast<double>(plane.dx) * 65536.0);
    step = static_cast<int32_t>(std::clamp<long long>(dx, INT32_MIN, INT32_MAX));
    return static_cast<int32_t>(std::clamp<long long>(start + dx * from, INT32_MIN, INT32_MAX));
}

int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }
inline int times(int a, int b) { return (a * b * 257 + 32896) >> 16; }

struct Rgba {
    int r, g, b, a;
};

inline void blendInto(RasterPixels& t, uint32_t& pixel, Rgba s, SDL_BlendMode blend) {
    Rgba d{channel(pixel, t.rShift), channel(pixel, t.gShift), channel(pixel, t.bShift),
           t.alpha ? channel(pixel, t.aShift) : 255};
    if (blend == SDL_BLENDMODE_BLEND) {
        int keep = 255 - s.a;
        auto over = [&](int src, int dst) { return std::min(255, times(src, s.a) + times(dst, keep)); };
        d = {over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), over(255, d.a)};
    } else if (blend == SDL_BLENDMODE_ADD) {
        d = {std::min(255, d.r + times(s.r, s.a)), std::min(255, d.g + times(s.g, s.a)),
             std::min(255, d.b + times(s.b, s.a)), d.a};
    } else {
        d = s;
    }
    uint32_t out = static_cast<uint32_t>(d.r) << t.rShift | static_cast<uint32_t>(d.g) << t.gShift |
                   static_cast<uint32_t>(d.b) << t.bShift;
    if (t.alpha)
        out |= static_cast<uint32_t>(d.a) << t.aShift;
    else
        out |= pixel & ~(0xFFu << t.rShift | 0xFFu << t.gShift | 0xFFu << t.bShift);
    pixel = out;
}

// Blends a texel of RGBA32 over a pixel whose green is the second byte and
// whose red and blue are the first and third, either way round, faded by `fade`.
inline void blendPacked(uint32_t& pixel, uint32_t texel, int fade, bool swap, bool alpha) {
    auto a = static_cast<uint32_t>(times(static_cast<int>(texel >> 24), fade));
    if (a == 0) return;
    if (swap) texel = (texel & 0xFF00FF00u) | (texel & 0xFFu) << 16 | (texel >> 16 & 0xFFu);
    uint32_t d = pixel, keep = 255 - a;
    uint32_t rb = (texel & 0xFF00FFu) * a + (d & 0xFF00FFu) * keep;
    rb = ((rb + 0x800080u + (rb >> 8 & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = (texel >> 8 & 0xFFu) * a + (d >> 8 & 0xFFu) * keep;
    g = (g + 128 + (g >> 8)) >> 8;
    uint32_t top =
        alpha ? (a + static_cast<uint32_t>(times(static_cast<int>(d >> 24), static_cast<int>(keep)))) << 24
              : d & 0xFF000000u;
    pixel = rb | g << 8 | top;
}

#if defined(__SSE2__)
// blendPacked's sums for two pixels of 16-bit channels: (x + 128 + x / 256) / 256
// of x = src * a + dst * keep, and the alpha left over the pixel's as times().
inline __m128i blendTwo(__m128i src, __m128i dst, __m128i a, bool swap, bool alpha) {
    constexpr int kRedBlue = _MM_SHUFFLE(3, 0, 1, 2);
    if (swap) src = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, kRedBlue), kRedBlue);
    const __m128i half = _mm_set1_epi16(128);
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, keep));
    x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, half), _mm_srli_epi16(x, 8)), 8);
    __m128i top = dst;
    if (alpha) {
        __m128i y = _mm_add_epi16(_mm_mullo_epi16(dst, keep), half);
        top = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 8)), 8), a);
    }
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, x), _mm_and_si128(alphaLanes, top));
}
#endif

// blendPacked over four pixels in a row; the same pixels, a quarter of the
// steps. A texel faded to nothing gives its pixel back as it was.
inline void blendPackedFour(uint32_t* pixels, const uint32_t* texels, int fade, bool swap, bool alpha) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Set from registers: a load of the four just stored would wait for them.
    __m128i t = _mm_setr_epi32(static_cast<int>(texels[0]), static_cast<int>(texels[1]),
                               static_cast<int>(texels[2]), static_cast<int>(texels[3]));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    // times(texel alpha, fade), each in the low half of its pixel's lane.
    __m128i a =
        _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi32(t, 24), _mm_set1_epi32(fade)), _mm_set1_epi32(128));
    a = _mm_srli_epi16(_mm_add_epi16(a, _mm_srli_epi16(a, 8)), 8);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    __m128i low = blendTwo(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a),
                           swap, alpha);
    __m128i high = blendTwo(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a),
                            swap, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
#else
    for (int i = 0; i < 4; ++i) blendPacked(pixels[i], texels[i], fade, swap, alpha);
#endif
}

// blendPacked along `count` pixels from texel coordinates stepping by (ds, du).
template <bool kSwap, bool kAlpha, bool kClamp>
void blendPackedSpan(uint32_t* pixel, int count, const RasterPixels& texture, int32_t s, int32_t ds,
                     int32_t u, int32_t du, int fade) {
    int x = 0;
    for (; x + 4 <= count; x += 4, pixel += 4) {
        uint32_t texels[4];
        for (uint32_t& texel : texels) {
            texel = texelAt<kClamp>(texture, s, u);
            s += ds, u += du;
        }
        // Clear texels leave the pixels as they are.
        if ((texels[0] | texels[1] | texels[2] | texels[3]) >> 24)
            blendPackedFour(pixel, texels, fade, kSwap, kAlpha);
    }
    for (; x < count; ++x, ++pixel, s += ds, u += du)
        blendPacked(*pixel, texelAt<kClamp>(texture, s, u), fade, kSwap, kAlpha);
}

// The packed span's loop for the pixels' layout, made once for each so that
// nothing is decided again at every pixel.
void blendPackedSpan(const RasterPixels& target, uint32_t* pixel, int count, const RasterPixels& texture,
                     int32_t s, int32_t ds, int32_t u, int32_t du, int fade) {
    using Span = void (*)(uint32_t*, int, const RasterPixels&, int32_t, int32_t, int32_t, int32_t, int);
    constexpr Span kSpans[2][2][2] = {
        {{blendPackedSpan<false, false, false>, blendPackedSpan<false, false, true>},
         {blendPackedSpan<false, true, false>, blendPackedSpan<false, true, true>}},
        {{blendPackedSpan<true, false, false>, blendPackedSpan<true, false, true>},
         {blendPackedSpan<true, true, false>, blendPackedSpan<true, true, true>}}};
    const bool clamp =
        !staysInside(s, ds, count, texture.width) || !staysInside(u, du, count, texture.height);
    kSpans[target.rShift == 16][target.alpha][clamp](pixel, count, texture, s, ds, u, du, fade);
}

// One triangle: its vertex colours as planes (or one colour), its texel
// coordinates as planes.
class Triangle {
public:
    Triangle(const SDL_Vertex* v[3], const RasterPixels* texture) : texture_(texture) {
        for (int i = 0; i < 3; ++i) p_[i] = v[i]->position;
        area_ = (p_[1].x - p_[0].x) * (p_[2].y - p_[0].y) - (p_[2].x - p_[0].x) * (p_[1].y - p_[0].y);
        if (area_ == 0 || !std::isfinite(area_)) return;
        const SDL_Color c[3] = {v[0]->color, v[1]->color, v[2]->color};
        auto same = [](SDL_Color a, SDL_Color b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        flat_ = same(c[0], c[1]) && same(c[1], c[2]);
        colour_ = {c[0].r, c[0].g, c[0].b, c[0].a};
        if (!flat_) {
            for (int k = 0; k < 4; ++k) {
                float f[3];
                for (int i = 0; i < 3; ++i)
                    f[i] = k == 0 ? c[i].r : k == 1 ? c[i].g : k == 2 ? c[i].b : c[i].a;
                colours_[k] = planeThrough(p_, f, area_);
            }
        }
        if (texture_) {
            const float s[3] = {v[0]->tex_coord.x * static_cast<float>(texture_->width),
                                v[1]->tex_coord.x * static_cast<float>(texture_->width),
                                v[2]->tex_coord.x * static_cast<float>(texture_->width)};
            const float u[3] = {v[0]->tex_coord.y * static_cast<float>(texture_->height),
                                v[1]->tex_coord.y * static_cast<float>(texture_->height),
                                v[2]->tex_coord.y * static_cast<float>(texture_->height)};
            s_ = planeThrough(p_, s, area_);
            u_ = planeThrough(p_, u, area_);
        }
        valid_ = true;
    }

    void draw(RasterPixels& target, const SDL_Rect& clip, SDL_BlendMode blend) const {
        if (!valid_) return;
        SDL_FPoint sorted[3] = {p_[0], p_[1], p_[2]};
        std::sort(sorted, sorted + 3, [](const SDL_FPoint& a, const SDL_FPoint& b) {
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        });
        int rowLow = firstCentre(sorted[0].y, clip.y, clip.y + clip.h);
        int rowHigh = firstCentre(sorted[2].y, clip.y, clip.y + clip.h);
        for (int row = rowLow; row < rowHigh; ++row) {
            float y = static_cast<float>(row) + 0.5f;
            float a = edgeX(sorted[0], sorted[2], y);
            float b = y < sorted[1].y ? edgeX(sorted[0], sorted[1], y) : edgeX(sorted[1], sorted[2], y);
            if (b < a) std::swap(a, b);
            int from = firstCentre(a, clip.x, clip.x + clip.w), to = firstCentre(b, clip.x, clip.x + clip.w);
            if (from < to) drawSpan(target, row, from, to, blend);
        }
    }

private:
    void drawSpan(RasterPixels& target, int row, int from, int to, SDL_BlendMode blend) const {
        uint32_t* pixel = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch + from;
        float y = static_cast<float>(row) + 0.5f;
        int32_t s = 0, ds = 0, u = 0, du = 0;
        if (texture_) {
            s = along(s_, row, from, ds);
            u = along(u_, row, from, du);
        }
        const bool white = flat_ && colour_.r == 255 && colour_.g == 255 && colour_.b == 255;
        if (white && texture_ && blend == SDL_BLENDMODE_BLEND && packed(*texture_) && target.gShift == 8 &&
            target.rShift + target.bShift == 16 && (!target.alpha || target.aShift == 24)) {
            blendPackedSpan(target, pixel, to - from, *texture_, s, ds, u, du, colour_.a);
            return;
        }
        for (int x = from; x < to; ++x, ++pixel, s += ds, u += du) {
            Rgba c = flat_ ? colour_ : colourAt(static_cast<float>(x) + 0.5f, y);
            if (texture_) {
                uint32_t t = texelAt(*texture_, s, u);
                int a = texture_->alpha ? times(channel(t, texture_->aShift), c.a) : c.a;
                if (a == 0 && blend != SDL_BLENDMODE_NONE) continue;
                int r = channel(t, texture_->rShift), g = channel(t, texture_->gShift),
                    b = channel(t, texture_->bShift);
                c = white ? Rgba{r, g, b, a} : Rgba{times(r, c.r), times(g, c.g), times(b, c.b), a};
            }
            if (c.a == 0 && blend != SDL_BLENDMODE_NONE) continue;
            blendInto(target, *pixel, c, blend);
        }
    }

    // RGBA32, the layout every texture is made in.
    static bool packed(const RasterPixels& t) {
        return t.alpha && t.rShift == 0 && t.gShift == 8 && t.bShift == 16 && t.aShift == 24;
    }

    Rgba colourAt(float x, float y) const {
        auto at = [&](int k) {
            return std::clamp(static_cast<int>(std::lround(colours_[k].at(x, y))), 0, 255);
        };
        return {at(0), at(1), at(2), at(3)};
    }

    const RasterPixels* texture_;
    SDL_FPoint p_[3]{};
    float area_ = 0;
    bool valid_ = false;
    bool flat_ = true;
    Rgba colour_{255, 255, 255, 255};
    Plane colours_[4];
    Plane s_, u_;
};

}  // namespace

bool TriangleRaster::describe(Uint32 format, void* pixels, int pitchBytes, int width, int height,
                              RasterPixels& out) {
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!pixels || !SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) ||
        SDL_BYTESPERPIXEL(format) != 4)
        return false;
    auto shiftOf = [](Uint32 mask) {
        int shift = 0;
        while (mask && !(mask & 1u)) mask >>= 1, ++shift;
        return mask == 0xFFu ? shift : -1;
    };
    out.pixels = static_cast<uint32_t*>(pixels);
    out.pitch = pitchBytes / 4;
    out.width = width;
    out.height = height;
    out.rShift = shiftOf(r);
    out.gShift = shiftOf(g);
    out.bShift = shiftOf(b);
    out.alpha = a != 0;
    out.aShift = out.alpha ? shiftOf(a) : 0;
    return out.rShift >= 0 && out.gShift >= 0 && out.bShift >= 0 && out.aShift >= 0;
}

void TriangleRaster::draw(RasterPixels& target, const SDL_Rect& clip, const RasterPixels* texture,
                          const SDL_Vertex* vertices, const int* indices, int indexCount,
                          SDL_BlendMode blend) {
    SDL_Rect inside{0, 0, target.width, target.height};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&clip, &inside, &area)) return;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const SDL_Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                  &vertices[indices[i + 2]]};
        Triangle(v, texture).draw(target, area, blend);
    }
}

}  // namespace engine
