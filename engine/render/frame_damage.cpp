#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/pixel_rects.h"

namespace engine {
namespace {

constexpr std::size_t kMaxDamage = 8;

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

}  // namespace

bool sameShape(const RecordedFrame& a, const RecordedFrame& b) {
    return a.width == b.width && a.height == b.height && a.clear == b.clear && a.commands == b.commands &&
           a.batches.size() == b.batches.size() &&
           std::equal(a.batches.begin(), a.batches.end(), b.batches.begin());
}

std::vector<SDL_Rect> damageBetween(const RecordedFrame& now, const RecordedFrame& before) {
    std::vector<SDL_Rect> raw;
    for (std::size_t i = 0; i < now.batches.size(); ++i)
        addDamage(now, now.batches[i], before, before.batches[i], raw);
    std::vector<SDL_Rect> merged;
    for (SDL_Rect r : raw) {
        if (isEmpty(r)) continue;
        // Swallow every rectangle it touches, until none is left to swallow.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t j = 0; j < merged.size(); ++j) {
                if (!SDL_HasIntersection(&r, &merged[j])) continue;
                r = unionOf(r, merged[j]);
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
                grew = true;
                break;
            }
        }
        merged.push_back(r);
    }
    if (merged.size() > kMaxDamage) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& r : merged) all = unionOf(all, r);
        merged.assign(1, all);
    }
    return merged;
}

}  // namespace engine
