#pragma once

#include <SDL.h>

namespace engine {

// Rectangles of output pixels, where an empty one (no width or height) is nothing.
inline bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

inline SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

inline SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

inline double pixelArea(const SDL_Rect& r) { return isEmpty(r) ? 0 : static_cast<double>(r.w) * r.h; }

inline bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace engine
