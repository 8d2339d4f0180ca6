/*
 * Turns a frame's draw calls into flat lists of vertices, indices, pieces, batches and commands.
 * begin() starts a frame and keeps the last one in previous_, add() appends draws to the open
 * batch, and the clip calls add commands between batches. openBatch_ is the state they share: a
 * clip change sets it to -1, so that a later draw cannot join a batch recorded under another clip.
 * finish() closes whatever clips are still open.
 */
#include "engine/render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/pixel_rects.h"

namespace engine {
namespace {

// The triangles' own area, in pixels.
double trianglesArea(const SDL_Vertex* vertices, const uint16_t* indices, int indexCount) {
    double sum = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        SDL_FPoint a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        // The absolute value makes winding irrelevant: (0,0), (4,0), (0,3) give 12 / 2 = 6 either
        // way round.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

}  // namespace

void FrameRecorder::begin(int width, int height, Color4 clear) {
    std::swap(previous_, frame_);
    frame_.reset();
    frame_.width = width;
    frame_.height = height;
    frame_.clear = clear;
    openBatch_ = -1;
    // The bottom entry is the whole frame; endClipRect() never pops it.
    clips_.assign(1, SDL_Rect{0, 0, width, height});
    droppingBefore_.clear();
    dropping_ = false;
}

void FrameRecorder::add(const Draw& draw) {
    SDL_Rect shown = intersection(draw.box, clip());
    if (isEmpty(shown)) return;
    RecordedFrame::Batch& batch = batchFor(draw);
    // Taken after batchFor(), which may start a batch here, and before the vertices go in. Indices
    // count from the batch's first vertex: with a batch from 100 and 104 vertices so far, base is
    // 4 and index 2 becomes 6.
    int base = static_cast<int>(frame_.vertices.size()) - batch.firstVertex;
    frame_.pieces.push_back({static_cast<int>(frame_.vertices.size()), draw.vertexCount,
                             static_cast<int>(frame_.indices.size()), draw.indexCount, shown, draw.copy,
                             draw.placement});
    ++batch.pieceCount;
    batch.copies = batch.copies || draw.copy;
    frame_.vertices.insert(frame_.vertices.end(), draw.vertices, draw.vertices + draw.vertexCount);
    for (int i = 0; i < draw.indexCount; ++i) frame_.indices.push_back(base + draw.indices[i]);
    batch.vertexCount += draw.vertexCount;
    batch.indexCount += draw.indexCount;
    batch.box = unionOf(batch.box, shown);
    // The part cut off by the clip counts in proportion to the box.
    double inside = pixelArea(shown) / std::max(1.0, pixelArea(draw.box));
    double pixels = trianglesArea(draw.vertices, draw.indices, draw.indexCount) * std::min(1.0, inside);
    frame_.pieces.back().pixels = pixels;
    batch.pixels += pixels;
}

// The open batch when the draw's texture and blend match it, else a new one.
RecordedFrame::Batch& FrameRecorder::batchFor(const Draw& draw) {
    if (openBatch_ >= 0) {
        const RecordedFrame::Batch& open = frame_.batches[static_cast<std::size_t>(openBatch_)];
        // The serial decides whether the texture is the same; the pointer is not compared.
        if (open.serial != draw.serial || open.blend != draw.blend) openBatch_ = -1;
    }
    if (openBatch_ < 0) {
        RecordedFrame::Batch batch;
        batch.texture = draw.texture;
        batch.picture = draw.picture;
        batch.serial = draw.serial;
        batch.blend = draw.blend;
        batch.firstVertex = static_cast<int>(frame_.vertices.size());
        batch.firstIndex = static_cast<int>(frame_.indices.size());
        batch.firstPiece = static_cast<int>(frame_.pieces.size());
        openBatch_ = static_cast<int>(frame_.batches.size());
        frame_.batches.push_back(batch);
        RecordedFrame::Command command;
        command.batch = openBatch_;
        frame_.commands.push_back(command);
    }
    return frame_.batches[static_cast<std::size_t>(openBatch_)];
}

void FrameRecorder::command(RecordedFrame::Op op) {
    RecordedFrame::Command command;
    command.op = op;
    frame_.commands.push_back(command);
}

void FrameRecorder::clipRect(const SDL_Rect& rect) {
    openBatch_ = -1;
    // Cut to the enclosing clip before it is stored, so a nested rectangle can only shrink the
    // area.
    SDL_Rect cut = intersection(rect, clip());
    clips_.push_back(cut);
    RecordedFrame::Command command;
    command.op = RecordedFrame::Op::ClipRect;
    command.rect = cut;
    frame_.commands.push_back(command);
}

void FrameRecorder::endClipRect() {
    if (clips_.size() <= 1) return;
    openBatch_ = -1;
    clips_.pop_back();
    command(RecordedFrame::Op::EndClipRect);
}

void FrameRecorder::stencil(bool canClip) {
    openBatch_ = -1;
    // Saved for nesting: clipped() reads this value back and endClip() pops it, so an inner clip
    // inside a dropped stencil stays dropped. All three calls need the same canClip, or Stencil
    // and EndClip commands would not pair up.
    droppingBefore_.push_back(dropping_);
    if (!canClip) {
        dropping_ = true;
        return;
    }
    command(RecordedFrame::Op::Stencil);
}

void FrameRecorder::clipped(bool canClip, bool inverted, float alphaThreshold) {
    if (droppingBefore_.empty()) return;
    openBatch_ = -1;
    dropping_ = droppingBefore_.back();
    if (!canClip) return;
    RecordedFrame::Command command;
    command.op = RecordedFrame::Op::Clipped;
    command.inverted = inverted;
    command.threshold = alphaThreshold;
    frame_.commands.push_back(command);
}

void FrameRecorder::endClip(bool canClip) {
    if (droppingBefore_.empty()) return;
    openBatch_ = -1;
    dropping_ = droppingBefore_.back();
    droppingBefore_.pop_back();
    if (!canClip) return;
    command(RecordedFrame::Op::EndClip);
}

void FrameRecorder::finish(bool canClip) {
    while (!droppingBefore_.empty()) endClip(canClip);
    while (clips_.size() > 1) endClipRect();
    openBatch_ = -1;
}

}  // namespace engine
