#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/pixel_placement.h"
#include "engine/render/pixel_rects.h"

namespace engine {
namespace {

constexpr std::size_t kMaxDamage = 16;
// A pass over one more rectangle costs about as much as drawing this many
// pixels more: two rectangles whose union adds fewer are drawn as one.
constexpr double kPassPixels = 1024;

bool sameBytes(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

// Piece `a` of `now` against piece `b` of `before`.
bool samePiece(const RecordedFrame& now, const RecordedFrame::Piece& a, const RecordedFrame& before,
               const RecordedFrame::Piece& b) {
    return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount && a.tint.r == b.tint.r &&
           a.tint.g == b.tint.g && a.tint.b == b.tint.b && a.tint.a == b.tint.a && sameRect(a.box, b.box) &&
           sameBytes(&now.vertices[static_cast<std::size_t>(a.firstVertex)],
                     &before.vertices[static_cast<std::size_t>(b.firstVertex)],
                     sizeof(SDL_Vertex) * static_cast<std::size_t>(a.vertexCount)) &&
           sameBytes(&now.indices[static_cast<std::size_t>(a.firstIndex)],
                     &before.indices[static_cast<std::size_t>(b.firstIndex)],
                     sizeof(int) * static_cast<std::size_t>(a.indexCount));
}

void addDamage(const RecordedFrame& now, const RecordedFrame::Batch& a, const RecordedFrame& before,
               const RecordedFrame::Batch& b, std::vector<SDL_Rect>& out) {
    for (int i = 0; i < a.pieceCount; ++i) {
        const auto& pa = now.pieces[static_cast<std::size_t>(a.firstPiece + i)];
        const auto& pb = before.pieces[static_cast<std::size_t>(b.firstPiece + i)];
        if (samePiece(now, pa, before, pb)) continue;
        out.push_back(pa.box);
        out.push_back(pb.box);
    }
}

// The pixels the union of the two covers that neither does.
double waste(const SDL_Rect& a, const SDL_Rect& b) {
    return pixelArea(unionOf(a, b)) - pixelArea(a) - pixelArea(b) + pixelArea(intersection(a, b));
}

// The parts of `r` outside `cut`: the bands above and below it, and the
// pieces left and right of it between them.
void subtract(const SDL_Rect& r, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    SDL_Rect c = intersection(r, cut);
    if (isEmpty(c)) {
        out.push_back(r);
        return;
    }
    const SDL_Rect parts[] = {{r.x, r.y, r.w, c.y - r.y},
                              {r.x, c.y + c.h, r.w, r.y + r.h - c.y - c.h},
                              {r.x, c.y, c.x - r.x, c.h},
                              {c.x + c.w, c.y, r.x + r.w - c.x - c.w, c.h}};
    for (const SDL_Rect& part : parts)
        if (!isEmpty(part)) out.push_back(part);
}

// Adds `r` to rectangles that do not overlap: merged with every one whose
// union with it wastes little, and cut away from the others.
void addDisjoint(SDL_Rect r, std::vector<SDL_Rect>& rects) {
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t j = 0; j < rects.size(); ++j) {
            if (waste(r, rects[j]) > kPassPixels) continue;
            r = unionOf(r, rects[j]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
            grew = true;
            break;
        }
    }
    std::vector<SDL_Rect> parts{r}, rest;
    for (const SDL_Rect& other : rects) {
        rest.clear();
        for (const SDL_Rect& part : parts) subtract(part, other, rest);
        parts.swap(rest);
    }
    rects.insert(rects.end(), parts.begin(), parts.end());
}

// Past the cap, the two whose union wastes least become one, until the
// rest fit; those unions may overlap others, which then are drawn twice.
void cap(std::vector<SDL_Rect>& rects) {
    while (rects.size() > kMaxDamage) {
        std::size_t a = 0, b = 1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (waste(rects[i], rects[j]) < waste(rects[a], rects[b])) a = i, b = j;
        rects[a] = unionOf(rects[a], rects[b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
    }
}

// Joins rectangles that overlap into one, until none do; false when none did.
bool joinOverlapping(std::vector<SDL_Rect>& rects) {
    bool joined = false;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (!SDL_HasIntersection(&rects[i], &rects[j])) continue;
            rects[i] = unionOf(rects[i], rects[j]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
            j = i;  // the grown one may now meet those already passed
        }
    }
    return joined;
}

// A piece the scissor cannot cut exactly (turned, or no rectangle) is drawn
// whole by every rectangle that touches it: SDL rasterises a triangle cut by
// its clip from another first pixel, and the texels it shows shift. Grown
// rectangles that then overlap become one, so that nothing is drawn twice.
void growAroundUncut(const RecordedFrame& frame, bool quadsCutExactly, std::vector<SDL_Rect>& rects) {
    std::vector<SDL_Rect> uncut;
    for (const RecordedFrame::Piece& piece : frame.pieces)
        if (!(quadsCutExactly && piece.vertexCount == 4) &&
            !cutsExactly(&frame.vertices[static_cast<std::size_t>(piece.firstVertex)], piece.vertexCount))
            uncut.push_back(piece.box);
    for (bool changed = true; changed;) {
        changed = false;
        for (SDL_Rect& r : rects) {
            for (const SDL_Rect& box : uncut) {
                if (!SDL_HasIntersection(&r, &box) || sameRect(unionOf(r, box), r)) continue;
                r = unionOf(r, box);
                changed = true;
            }
        }
        changed = joinOverlapping(rects) || changed;
    }
}

}  // namespace

bool sameShape(const RecordedFrame& a, const RecordedFrame& b) {
    return a.width == b.width && a.height == b.height && a.clear == b.clear && a.commands == b.commands &&
           a.batches.size() == b.batches.size() &&
           std::equal(a.batches.begin(), a.batches.end(), b.batches.begin());
}

std::vector<SDL_Rect> damageBetween(const RecordedFrame& now, const RecordedFrame& before,
                                    bool quadsCutExactly) {
    std::vector<SDL_Rect> raw;
    for (std::size_t i = 0; i < now.batches.size(); ++i)
        addDamage(now, now.batches[i], before, before.batches[i], raw);
    // Capped as they come, so that a frame of many changes stays cheap to sort out.
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& r : raw) {
        if (isEmpty(r)) continue;
        addDisjoint(r, rects);
        cap(rects);
    }
    growAroundUncut(now, quadsCutExactly, rects);
    return rects;
}

}  // namespace engine
