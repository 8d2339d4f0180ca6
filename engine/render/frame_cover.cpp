/*
 * Finds the last draw command that hides everything before it in an area. firstShownCommand()
 * walks the commands, batchCovers() tries the pieces of a batch, and covers() asks whether one
 * piece is an upright, pixel-aligned rectangle over the area whose pixels replace what lies below.
 */
#include "engine/render/frame_cover.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_placement.h"
#include "engine/render/pixel_rects.h"
#include "engine/render/sdl_texture.h"

namespace engine {
namespace {

bool onWholePixels(const Upright& r) {
    return r.x0 == std::floor(r.x0) && r.x1 == std::floor(r.x1) && r.y0 == std::floor(r.y0) &&
           r.y1 == std::floor(r.y1);
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Every texel a blended picture shows inside `area` (one more around, for
// filtering) is opaque, at full vertex alpha: blending changes nothing there.
bool opaqueInside(const RecordedFrame::Batch& batch, const Upright& r, const SDL_Rect& area) {
    if (!batch.picture || batch.blend != SDL_BLENDMODE_BLEND || r.at[0][0]->color.a != 255) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(batch.texture, nullptr, nullptr, &w, &h);
    // Maps a screen point to texels in proportion: with x from 100 to 200, texture coordinates 0
    // to 1 and a width of 50, x = 120 gives texel 10.
    auto texel = [&](float x, float y) {
        float fx = (x - r.x0) / (r.x1 - r.x0), fy = (y - r.y0) / (r.y1 - r.y0);
        const SDL_FPoint &a = r.at[0][0]->tex_coord, &b = r.at[1][1]->tex_coord;
        return SDL_FPoint{(a.x + (b.x - a.x) * fx) * static_cast<float>(w),
                          (a.y + (b.y - a.y) * fy) * static_cast<float>(h)};
    };
    SDL_FPoint p = texel(static_cast<float>(area.x), static_cast<float>(area.y));
    SDL_FPoint q = texel(static_cast<float>(area.x + area.w), static_cast<float>(area.y + area.h));
    // The min and max are needed because a mirrored picture has its texture coordinates running
    // backwards, which puts q before p.
    return batch.picture->opacity().opaque(static_cast<int>(std::floor(std::min(p.x, q.x))) - 1,
                                           static_cast<int>(std::floor(std::min(p.y, q.y))) - 1,
                                           static_cast<int>(std::ceil(std::max(p.x, q.x))) + 1,
                                           static_cast<int>(std::ceil(std::max(p.y, q.y))) + 1);
}

bool covers(const RecordedFrame& frame, const RecordedFrame::Batch& batch, const RecordedFrame::Piece& piece,
            const SDL_Rect& area) {
    if (!contains(piece.box, area)) return false;
    const SDL_Vertex* v = &frame.vertices[static_cast<std::size_t>(piece.firstVertex)];
    Upright r;
    // The order matters: findUpright() fills r, which onWholePixels() then reads.
    if (!cutsExactly(v, piece.vertexCount) || !findUpright(v, r) || !onWholePixels(r)) return false;
    return batch.blend == SDL_BLENDMODE_NONE || opaqueInside(batch, r, area);
}

bool batchCovers(const RecordedFrame& frame, const RecordedFrame::Batch& batch, const SDL_Rect& area) {
    if (!contains(batch.box, area)) return false;
    // One piece must fill the area alone; two halves that cover it together do not count.
    for (int i = 0; i < batch.pieceCount; ++i)
        if (covers(frame, batch, frame.pieces[static_cast<std::size_t>(batch.firstPiece + i)], area))
            return true;
    return false;
}

}  // namespace

std::optional<std::size_t> firstShownCommand(const RecordedFrame& frame, const SDL_Rect& area) {
    std::optional<std::size_t> first;
    // Depth of open stencils. It falls only at EndClip, so both the stencil's own drawing and what
    // it clips are passed over. Clip rectangles need no count, as the recorder already cut each
    // piece's box to them.
    int stencils = 0;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const RecordedFrame::Command& command = frame.commands[i];
        if (command.op == RecordedFrame::Op::Stencil) ++stencils;
        if (command.op == RecordedFrame::Op::EndClip) --stencils;
        if (command.op != RecordedFrame::Op::Draw || stencils > 0) continue;
        if (batchCovers(frame, frame.batches[static_cast<std::size_t>(command.batch)], area)) first = i;
    }
    return first;
}

}  // namespace engine
