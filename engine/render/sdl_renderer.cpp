#include "engine/render/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/platform/log.h"
#include "engine/render/frame_cover.h"
#include "engine/render/frame_damage.h"
#include "engine/render/pixel_rects.h"
#include "engine/render/sdl_texture.h"

namespace engine {
namespace {

// Colour is left alone by the mask passes: only alpha carries the mask.
SDL_BlendMode alphaOnly(SDL_BlendFactor src, SDL_BlendFactor dst) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, src,
                                      dst, SDL_BLENDOPERATION_ADD);
}

// Scales colour and alpha of the destination by the mask's alpha (or 1 - alpha).
SDL_BlendMode maskBy(SDL_BlendFactor factor) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, factor, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, factor, SDL_BLENDOPERATION_ADD);
}

// Under a fill of alpha 255 the target's alpha a becomes 255 - a: 64 turns into 191.
const SDL_BlendMode kInvertAlpha = alphaOnly(SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
// The sum is clamped at 255.
const SDL_BlendMode kAddAlpha = alphaOnly(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
// A fill of alpha 255 adds the target's alpha to itself: 64 turns into 128.
const SDL_BlendMode kDoubleAlpha = alphaOnly(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE);
// These two are set on the mask when it is drawn over the content: a mask alpha of 0 erases the
// content with the first and keeps it with the second.
const SDL_BlendMode kKeepInside = maskBy(SDL_BLENDFACTOR_SRC_ALPHA);
const SDL_BlendMode kKeepOutside = maskBy(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
// Children drawn over a transparent target come out premultiplied.
const SDL_BlendMode kPremultipliedOver = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
// 2^8: enough doublings to push any alpha left above the threshold to full.
constexpr int kThresholdDoublings = 8;

// Where the clip opened at `stencil` ends when nothing is drawn inside it, only its mask:
// it shows nothing and is skipped. 0 when something is drawn inside.
std::size_t emptyClipEnd(const std::vector<RecordedFrame::Command>& commands, std::size_t stencil) {
    using Op = RecordedFrame::Op;
    int depth = 0;
    bool inside = false;
    for (std::size_t i = stencil; i < commands.size(); ++i) {
        const Op op = commands[i].op;
        if (op == Op::Stencil) ++depth;
        if (op == Op::Clipped && depth == 1) inside = true;
        if (op == Op::Draw && inside) return 0;
        if (op == Op::EndClip && --depth == 0) return i;
    }
    return 0;
}

// Stencils that show something are drawn offscreen, and only ever whole.
bool showsStencil(const RecordedFrame& frame) {
    for (std::size_t i = 0; i < frame.commands.size(); ++i)
        if (frame.commands[i].op == RecordedFrame::Op::Stencil && emptyClipEnd(frame.commands, i) == 0)
            return true;
    return false;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* output)
    : renderer_(renderer), givenOutput_(output), copies_(renderer) {
    canClip_ = probeClipping();
    if (!canClip_)
        log("SdlRenderer: this renderer cannot clip to a stencil; stencil-clipped nodes draw unclipped");
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

// An offscreen target is either spare or held by an open clip, since takeTarget removes it from
// the spare list. The two loops therefore free each one once.
SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* target : spareTargets_) SDL_DestroyTexture(target);
    for (const Clip& clip : clips_) {
        if (clip.mask) SDL_DestroyTexture(clip.mask);
        if (clip.content) SDL_DestroyTexture(clip.content);
    }
}

// Tries custom blend modes in both ways the clip code needs them, on a texture and for plain
// fills, as SDL renderers may refuse them. The fill mode is put back afterwards.
bool SdlRenderer::probeClipping() {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!probe) return false;
    bool ok = SDL_SetTextureBlendMode(probe, kPremultipliedOver) == 0 &&
              SDL_SetRenderDrawBlendMode(renderer_, kDoubleAlpha) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(probe);
    return ok;
}

std::unique_ptr<TextureHandle> SdlRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    // The software renderer keeps a streaming texture's pixels where the
    // turned-picture raster can read them.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        log("SdlRenderer: cannot make a %d x %d texture: %s", width, height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(texture, OpacityMap(width, height, rgba));
}

// --- recording ---

void SdlRenderer::beginFrame(Size visibleSize, Color4 clear) {
    int width = 0, height = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    recorder_.begin(width, height, clear);
    scaleX_ = visibleSize.width > 0 ? static_cast<float>(width) / visibleSize.width : 1;
    scaleY_ = visibleSize.height > 0 ? static_cast<float>(height) / visibleSize.height : 1;
    visibleHeight_ = visibleSize.height;
    executed_ = false;
    cost_ = {};
}

void SdlRenderer::drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, BlendMode mode) {
    if (!recorder_.recording() || vertexCount <= 0 || indexCount <= 0) return;
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(tex);
    // A texture made before this renderer existed has nothing to show.
    if (tex && !sdlTexture) return;

    scratch_.clear();
    float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
    bool solid = true, clear = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_FPoint at{v.pos.x * scaleX_, (visibleHeight_ - v.pos.y) * scaleY_};
        scratch_.push_back({at, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
        solid = solid && v.color.a == 255;
        clear = clear && v.color.a == 0;
    }
    // Blended or added at no opacity, it changes no pixel.
    if (clear) return;
    FrameRecorder::Draw draw;
    if (software_ && vertexCount == 4 && !placeOnPixels(sdlTexture, draw.placement, draw.copy)) return;
    if (software_ && !sdlTexture && mode == BlendMode::Normal && foldTint()) return;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SDL_Vertex& v : scratch_) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    draw.box = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    draw.box.w = static_cast<int>(std::ceil(x1)) - draw.box.x;
    draw.box.h = static_cast<int>(std::ceil(y1)) - draw.box.y;

    // Opaque where every texel it samples (one more around, for filtering)
    // is opaque and no vertex fades it: blending would change nothing.
    bool opaque = mode == BlendMode::Normal && solid;
    if (opaque && sdlTexture) {
        SDL_Texture* t = sdlTexture->get();
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        opaque = sdlTexture->opacity().opaque(
            static_cast<int>(std::floor(u0 * w)) - 1, static_cast<int>(std::floor(v0 * h)) - 1,
            static_cast<int>(std::ceil(u1 * w)) + 1, static_cast<int>(std::ceil(v1 * h)) + 1);
    }
    draw.texture = sdlTexture ? sdlTexture->get() : nullptr;
    draw.picture = sdlTexture;
    draw.serial = sdlTexture ? sdlTexture->serial() : 0;
    draw.blend = opaque ? SDL_BLENDMODE_NONE : sdlBlend(mode);
    draw.vertices = scratch_.data();
    draw.vertexCount = vertexCount;
    draw.indices = indices;
    draw.indexCount = indexCount;
    recorder_.add(draw);
}

// A picture shown at another size (or mirrored) is drawn from `copy`,
// stretched to that size once. False when the rectangle covers no pixel
// centre: GL draws nothing of it.
bool SdlRenderer::placeOnPixels(const SdlTexture* texture, Placement& placement, SDL_Texture*& copy) {
    int w = 0, h = 0;
    if (texture) SDL_QueryTexture(texture->get(), nullptr, nullptr, &w, &h);
    PixelFit fit = engine::placeOnPixels(scratch_.data(), w, h, placement);
    if (fit == PixelFit::None) return false;
    if (fit == PixelFit::Stretched) {
        const Placement& p = placement;
        const SdlTexture* stretched =
            copies_.get(*texture, p.source, p.width, p.height, p.mirrorX, p.mirrorY, {});
        if (stretched) copy = stretched->get();
    }
    return true;
}

// A tint of one colour over the whole output, straight after an opaque
// picture that covers all of it (a dimmed background): the picture is drawn
// from a copy with the tint laid over it once, by the same two draws, so
// its pixels are the same and the frame costs one pass instead of two.
bool SdlRenderer::foldTint() {
    RecordedFrame& frame = recorder_.frame();
    const int open = recorder_.openBatch();
    if (scratch_.size() != 4 || open < 0 || !recorder_.unclipped() || frame.commands.empty()) return false;
    Upright r;
    if (!findUpright(scratch_.data(), r)) return false;
    if (r.x0 > 0 || r.y0 > 0 || r.x1 < static_cast<float>(frame.width) ||
        r.y1 < static_cast<float>(frame.height))
        return false;
    SDL_Color tint = scratch_[0].color;
    const RecordedFrame::Command& last = frame.commands.back();
    if (tint.a == 0 || tint.a == 255 || last.op != RecordedFrame::Op::Draw || last.batch != open)
        return false;
    RecordedFrame::Batch& batch = frame.batches[static_cast<std::size_t>(open)];
    if (batch.pieceCount != 1 || batch.blend != SDL_BLENDMODE_NONE || !batch.picture) return false;
    RecordedFrame::Piece& piece = frame.pieces[static_cast<std::size_t>(batch.firstPiece)];
    const SDL_Color& colour = frame.vertices[static_cast<std::size_t>(piece.firstVertex)].color;
    const Placement& p = piece.placement;
    bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    bool coversAll =
        piece.box.x == 0 && piece.box.y == 0 && piece.box.w == frame.width && piece.box.h == frame.height;
    if (!plain || !coversAll || isEmpty(p.source) || piece.tint.a != 0) return false;
    const SdlTexture* tinted =
        copies_.get(*batch.picture, p.source, p.width, p.height, p.mirrorX, p.mirrorY, tint);
    if (!tinted) return false;
    piece.copy = tinted->get();
    piece.tint = tint;
    batch.copies = true;
    return true;
}

void SdlRenderer::beginClipRect(const Rect& area) {
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int left = px(area.minX() * scaleX_), right = px(area.maxX() * scaleX_);
    int top = px((visibleHeight_ - area.maxY()) * scaleY_),
        bottom = px((visibleHeight_ - area.minY()) * scaleY_);
    recorder_.clipRect({left, top, right - left, bottom - top});
}

void SdlRenderer::endClipRect() { recorder_.endClipRect(); }

void SdlRenderer::beginStencil() { recorder_.stencil(canClip_); }

void SdlRenderer::beginClipped(bool inverted, float alphaThreshold) {
    recorder_.clipped(canClip_, inverted, alphaThreshold);
}

void SdlRenderer::endClip() { recorder_.endClip(canClip_); }

void SdlRenderer::endFrame() {
    recorder_.finish(canClip_);
    copies_.endFrame();
    if (history_ != History::None && sameShape(recorder_.previous(), recorder_.frame())) {
        // Turned quads drawn by the raster show the same texels however cut.
        std::vector<SDL_Rect> damaged = damageBetween(recorder_.frame(), recorder_.previous(), findOutput());
        if (damaged.empty()) return;  // what the output holds is this frame
        if (software_ || (keepsPixels_ && !showsStencil(frame()))) {
            execute(&damaged);
            history_ = History::Drawn;
            return;
        }
    }
    execute(nullptr);
    history_ = History::Drawn;
}

// --- drawing the recorded frame ---

void SdlRenderer::execute(const std::vector<SDL_Rect>* damaged) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frame().width != targetWidth_ || frame().height != targetHeight_) {
        for (SDL_Texture* target : spareTargets_) SDL_DestroyTexture(target);
        spareTargets_.clear();
        targetWidth_ = frame().width;
        targetHeight_ = frame().height;
    }
    SDL_Rect full{0, 0, frame().width, frame().height};
    rasterOn_ = findOutput();
    if (damaged) {
        for (const SDL_Rect& r : *damaged) {
            executePass(intersection(r, full), false);
            if (showOutput_) redrawn_.push_back(intersection(r, full));
        }
    } else {
        executePass(full, true);
        if (showOutput_) redrawn_.assign(1, full);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    executed_ = true;
    cost_.drawn = true;
    cost_.partial = damaged != nullptr;
}

// The whole recorded frame, shown only inside `area`.
void SdlRenderer::executePass(const SDL_Rect& area, bool whole) {
    if (isEmpty(area)) return;
    scissors_.assign(1, area);
    applyScissor();
    // Where an opaque rectangle covers the area, what lies under it is not drawn.
    std::optional<std::size_t> first;
    if (software_) first = firstShownCommand(frame(), area);
    if (!first) clearPass(area, whole);
    dropping_ = false;
    const std::vector<Command>& commands = frame().commands;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        bool hidden = first && i < *first;
        if (hidden && command.op != Op::ClipRect && command.op != Op::EndClipRect) continue;
        switch (command.op) {
            case Op::Draw:
                executeBatch(frame().batches[static_cast<std::size_t>(command.batch)], scissors_.back());
                break;
            case Op::ClipRect:
                scissors_.push_back(intersection(command.rect, scissors_.back()));
                applyScissor();
                break;
            case Op::EndClipRect:
                if (scissors_.size() > 1) scissors_.pop_back();
                applyScissor();
                break;
            case Op::Stencil:
                if (std::size_t end = emptyClipEnd(commands, i))
                    i = end;
                else
                    execStencil();
                break;
            case Op::Clipped:
                execClipped(command.inverted, command.threshold);
                break;
            case Op::EndClip:
                execEndClip();
                break;
        }
    }
    while (!clips_.empty()) execEndClip();
}

void SdlRenderer::executeBatch(const Batch& batch, const SDL_Rect& scissor) {
    if (dropping_) return;
    SDL_Rect shown = intersection(batch.box, scissor);
    if (isEmpty(shown)) return;
    if (!batch.texture) SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
    bool cut = !sameRect(shown, batch.box);
    double pixels = batch.pixels;
    if (cut || batch.copies || hasTurnedPiece(batch)) {
        pixels = drawPieces(batch, scissor, cut);
    } else {
        if (batch.texture) SDL_SetTextureBlendMode(batch.texture, batch.blend);
        SDL_RenderGeometry(renderer_, batch.texture,
                           &frame().vertices[static_cast<std::size_t>(batch.firstVertex)], batch.vertexCount,
                           &frame().indices[static_cast<std::size_t>(batch.firstIndex)], batch.indexCount);
        ++drawCalls_;
    }
    cost_.pixels += pixels;
    if (batch.blend != SDL_BLENDMODE_NONE) cost_.blendedPixels += pixels;
}

void SdlRenderer::clearPass(const SDL_Rect& area, bool whole) {
    Color4 c = frame().clear;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (whole) {
        SDL_RenderClear(renderer_);
    } else {
        // A clear would ignore the scissor.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
    }
}

// The pieces one by one: when cut, only those the scissor lets through, and
// plain rectangles cut down to it, so the rasteriser touches no pixel it
// would throw away; pictures shown at another size from their stretched
// copies. Consecutive pieces of one texture still go out as one call.
// Gives the pixels drawn: a cut piece counts in proportion to its box.
double SdlRenderer::drawPieces(const Batch& batch, const SDL_Rect& scissor, bool cut) {
    cutVertices_.clear();
    cutIndices_.clear();
    SDL_Texture* run = batch.texture;
    double pixels = 0;
    for (int p = 0; p < batch.pieceCount; ++p) {
        const Piece& piece = frame().pieces[static_cast<std::size_t>(batch.firstPiece + p)];
        SDL_Rect shown = cut ? intersection(piece.box, scissor) : piece.box;
        if (isEmpty(shown)) continue;
        pixels += piece.pixels * pixelArea(shown) / std::max(1.0, pixelArea(piece.box));
        if (isTurned(piece)) {
            flushPieces(run, batch.blend);
            if (drawTurned(batch, piece, scissor)) continue;
        }
        SDL_Texture* texture = piece.copy ? piece.copy : batch.texture;
        if (texture != run) {
            flushPieces(run, batch.blend);
            run = texture;
        }
        auto base = static_cast<int>(cutVertices_.size());
        const SDL_Vertex* from = &frame().vertices[static_cast<std::size_t>(piece.firstVertex)];
        SDL_Vertex whole[4], quad[4];
        if (piece.copy) {
            int w = 0, h = 0;
            SDL_QueryTexture(piece.copy, nullptr, nullptr, &w, &h);
            std::copy(from, from + 4, whole);
            sampleWhole(whole, w, h);
            from = whole;
        }
        if (cut && piece.vertexCount == 4 && cutRectangle(from, scissor, quad))
            cutVertices_.insert(cutVertices_.end(), quad, quad + 4);
        else
            cutVertices_.insert(cutVertices_.end(), from, from + piece.vertexCount);
        // Piece indices count from the batch's first vertex.
        int shift = base - (piece.firstVertex - batch.firstVertex);
        for (int i = 0; i < piece.indexCount; ++i)
            cutIndices_.push_back(frame().indices[static_cast<std::size_t>(piece.firstIndex + i)] + shift);
    }
    flushPieces(run, batch.blend);
    return pixels;
}

void SdlRenderer::flushPieces(SDL_Texture* texture, SDL_BlendMode blend) {
    if (cutIndices_.empty()) return;
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(renderer_, texture, cutVertices_.data(), static_cast<int>(cutVertices_.size()),
                       cutIndices_.data(), static_cast<int>(cutIndices_.size()));
    ++drawCalls_;
    cutVertices_.clear();
    cutIndices_.clear();
}

// The output's pixels, for the raster: only a software renderer drawing
// into its output (not a target texture) has them.
bool SdlRenderer::findOutput() {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Surface* output = givenOutput_;
    if (!output) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        output = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    return output && output->w == frame().width && output->h == frame().height &&
           TriangleRaster::describe(output->format->format, output->pixels, output->pitch, output->w,
                                    output->h, output_);
}

bool SdlRenderer::hasTurnedPiece(const Batch& batch) const {
    if (!rasterOn_) return false;
    for (int p = 0; p < batch.pieceCount; ++p)
        if (isTurned(frame().pieces[static_cast<std::size_t>(batch.firstPiece + p)])) return true;
    return false;
}

// A quad that is no upright rectangle: SDL would draw it texel by nearest
// texel through a surface the size of its box.
bool SdlRenderer::isTurned(const Piece& piece) const {
    Upright upright;
    return rasterOn_ && !piece.copy && piece.vertexCount == 4 &&
           !findUpright(&frame().vertices[static_cast<std::size_t>(piece.firstVertex)], upright);
}

// False when its texels cannot be read: SDL draws it then.
bool SdlRenderer::drawTurned(const Batch& batch, const Piece& piece, const SDL_Rect& scissor) {
    RasterPixels texels;
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    Uint32 format = 0;
    bool locked = batch.texture && SDL_QueryTexture(batch.texture, &format, nullptr, &w, &h) == 0 &&
                  SDL_LockTexture(batch.texture, nullptr, &pixels, &pitch) == 0;
    if (batch.texture && !(locked && TriangleRaster::describe(format, pixels, pitch, w, h, texels))) {
        if (locked) SDL_UnlockTexture(batch.texture);
        return false;
    }
    // What SDL queued lies under this piece.
    SDL_RenderFlush(renderer_);
    TriangleRaster::draw(output_, scissor, batch.texture ? &texels : nullptr,
                         &frame().vertices[static_cast<std::size_t>(batch.firstVertex)],
                         &frame().indices[static_cast<std::size_t>(piece.firstIndex)], piece.indexCount,
                         batch.blend);
    if (locked) SDL_UnlockTexture(batch.texture);
    ++drawCalls_;
    return true;
}

// Switching targets drops SDL's clip rectangle: it is set again each time.
void SdlRenderer::applyScissor() { SDL_RenderSetClipRect(renderer_, &scissors_.back()); }

bool SdlRenderer::present() {
    if (history_ != History::Drawn) return false;
    if (showOutput_) {
        SDL_RenderFlush(renderer_);
        showOutput_(redrawn_);
        redrawn_.clear();
    } else {
        SDL_RenderPresent(renderer_);
    }
    history_ = History::Shown;
    return true;
}

// A reused target still holds old pixels, which renderTo clears. The result is null if SDL cannot
// make a texture.
SDL_Texture* SdlRenderer::takeTarget() {
    if (!spareTargets_.empty()) {
        SDL_Texture* target = spareTargets_.back();
        spareTargets_.pop_back();
        return target;
    }
    return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, targetWidth_,
                             targetHeight_);
}

void SdlRenderer::giveBack(SDL_Texture* target) {
    if (target) spareTargets_.push_back(target);
}

// Makes the target current and wipes it to full transparency, so that nothing of an earlier clip
// shows through.
void SdlRenderer::renderTo(SDL_Texture* target) {
    SDL_SetRenderTarget(renderer_, target);
    applyScissor();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::execStencil() {
    Clip clip;
    // Null for the output itself, or the content target of an enclosing clip; execEndClip returns
    // to it.
    clip.previous = SDL_GetRenderTarget(renderer_);
    clip.wasDropping = dropping_;
    clip.mask = takeTarget();
    clip.content = takeTarget();
    // A clip needs both targets. With one missing, the other goes back to the spares, and the null
    // mask tells the later steps that this clip draws without clipping.
    if (!clip.mask || !clip.content) {
        log("SdlRenderer: no offscreen target for a clip: %s", SDL_GetError());
        giveBack(clip.mask);
        giveBack(clip.content);
        clip.mask = clip.content = nullptr;
    }
    if (clip.mask)
        renderTo(clip.mask);
    else
        dropping_ = true;
    clips_.push_back(clip);
}

void SdlRenderer::execClipped(bool inverted, float alphaThreshold) {
    if (clips_.empty()) return;
    Clip& clip = clips_.back();
    clip.inverted = inverted;
    dropping_ = clip.wasDropping;
    if (!clip.mask) return;
    // Works on the current target, which is still the mask, and so has to run before the switch to
    // the content.
    applyThreshold(alphaThreshold);
    renderTo(clip.content);
}

void SdlRenderer::execEndClip() {
    if (clips_.empty()) return;
    Clip clip = clips_.back();
    clips_.pop_back();
    dropping_ = clip.wasDropping;
    if (!clip.mask) return;
    // The content is still the current target, so this scales its colour and alpha by the mask.
    // Only then is the result laid over the previous target.
    SDL_SetTextureBlendMode(clip.mask, clip.inverted ? kKeepOutside : kKeepInside);
    SDL_RenderCopy(renderer_, clip.mask, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, clip.previous);
    applyScissor();
    SDL_SetTextureBlendMode(clip.content, kPremultipliedOver);
    SDL_RenderCopy(renderer_, clip.content, nullptr, nullptr);
    // Given back after their last use, ready for the next clip of this or a later frame.
    giveBack(clip.mask);
    giveBack(clip.content);
}

// Turns the mask's alpha into a step at the threshold: 1 - (1 - a + t) is
// a - t clamped at 0, then repeated doubling saturates whatever is left.
// No threshold keeps the mask's soft edges.
void SdlRenderer::applyThreshold(float threshold) {
    if (threshold <= 0) return;
    // At a threshold of 0.5, t is 128. A mask alpha of 130 goes to 125, 253 and 2, and the
    // doublings raise it to 255; an alpha of 128 goes to 127, 255 and 0, and stays 0.
    auto t = static_cast<uint8_t>(std::lround(std::min(threshold, 1.0f) * 255));
    fillTarget(kInvertAlpha, 255);
    fillTarget(kAddAlpha, t);
    fillTarget(kInvertAlpha, 255);
    for (int i = 0; i < kThresholdDoublings; ++i) fillTarget(kDoubleAlpha, 255);
}

// A null rectangle means the whole target, still limited by the clip rectangle; what lies outside
// that is not shown anyway.
void SdlRenderer::fillTarget(SDL_BlendMode mode, uint8_t alpha) {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, alpha);
    SDL_RenderFillRect(renderer_, nullptr);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    // A frame that changed nothing was not drawn; the back buffer may not hold it.
    if (!executed_) {
        execute(nullptr);
        history_ = History::Drawn;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, frame().width, frame().height, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    if (ok) {
        // Window back buffers often carry no alpha; a screenshot is opaque.
        auto* pixels = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) pixels[y * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) log("SdlRenderer: cannot save screenshot %s: %s", path.c_str(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
