#include "engine/render/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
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

const SDL_BlendMode kInvertAlpha = alphaOnly(SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
const SDL_BlendMode kAddAlpha = alphaOnly(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
const SDL_BlendMode kDoubleAlpha = alphaOnly(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE);
const SDL_BlendMode kKeepInside = maskBy(SDL_BLENDFACTOR_SRC_ALPHA);
const SDL_BlendMode kKeepOutside = maskBy(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
// Children drawn over a transparent target come out premultiplied.
const SDL_BlendMode kPremultipliedOver = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
// 2^8: enough doublings to push any alpha left above the threshold to full.
constexpr int kThresholdDoublings = 8;

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    canClip_ = probeClipping();
    if (!canClip_) log("SdlRenderer: this renderer cannot clip; clipped nodes draw unclipped");
}

SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* target : spareTargets_) SDL_DestroyTexture(target);
    for (const Clip& clip : clips_) {
        if (clip.mask) SDL_DestroyTexture(clip.mask);
        if (clip.content) SDL_DestroyTexture(clip.content);
    }
}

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
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        log("SdlRenderer: cannot make a %d x %d texture: %s", width, height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(texture);
}

void SdlRenderer::beginFrame(Size visibleSize, Color4 clear) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width != outputWidth_ || height != outputHeight_) {
        for (SDL_Texture* target : spareTargets_) SDL_DestroyTexture(target);
        spareTargets_.clear();
        outputWidth_ = width;
        outputHeight_ = height;
    }
    scaleX_ = visibleSize.width > 0 ? static_cast<float>(width) / visibleSize.width : 1;
    scaleY_ = visibleSize.height > 0 ? static_cast<float>(height) / visibleSize.height : 1;
    visibleHeight_ = visibleSize.height;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, BlendMode mode) {
    if (dropping_) return;
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(tex);
    // A texture made before this renderer existed has nothing to show.
    if (tex && !sdlTexture) return;
    SDL_Texture* texture = sdlTexture ? sdlTexture->get() : nullptr;
    if (texture != batchTexture_ || mode != batchMode_) flush();
    batchTexture_ = texture;
    batchMode_ = mode;
    auto base = static_cast<int>(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        vertices_.push_back({{v.pos.x * scaleX_, (visibleHeight_ - v.pos.y) * scaleY_},
                             {v.color.r, v.color.g, v.color.b, v.color.a},
                             {v.u, v.v}});
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void SdlRenderer::flush() {
    if (indices_.empty()) return;
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, sdlBlend(batchMode_));
    else
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchMode_));
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::endFrame() {
    while (!clips_.empty()) endClip();
    flush();
}

SDL_Texture* SdlRenderer::takeTarget() {
    if (!spareTargets_.empty()) {
        SDL_Texture* target = spareTargets_.back();
        spareTargets_.pop_back();
        return target;
    }
    return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth_,
                             outputHeight_);
}

void SdlRenderer::giveBack(SDL_Texture* target) {
    if (target) spareTargets_.push_back(target);
}

void SdlRenderer::renderTo(SDL_Texture* target) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::beginStencil() {
    flush();
    Clip clip;
    clip.previous = SDL_GetRenderTarget(renderer_);
    clip.wasDropping = dropping_;
    if (canClip_) {
        clip.mask = takeTarget();
        clip.content = takeTarget();
        if (!clip.mask || !clip.content) {
            log("SdlRenderer: no offscreen target for a clip: %s", SDL_GetError());
            giveBack(clip.mask);
            giveBack(clip.content);
            clip.mask = clip.content = nullptr;
        }
    }
    if (clip.mask)
        renderTo(clip.mask);
    else
        dropping_ = true;
    clips_.push_back(clip);
}

void SdlRenderer::beginClipped(bool inverted, float alphaThreshold) {
    if (clips_.empty()) return;
    flush();
    Clip& clip = clips_.back();
    clip.inverted = inverted;
    dropping_ = clip.wasDropping;
    if (!clip.mask) return;
    applyThreshold(alphaThreshold);
    renderTo(clip.content);
}

void SdlRenderer::endClip() {
    if (clips_.empty()) return;
    flush();
    Clip clip = clips_.back();
    clips_.pop_back();
    dropping_ = clip.wasDropping;
    if (!clip.mask) return;
    SDL_SetTextureBlendMode(clip.mask, clip.inverted ? kKeepOutside : kKeepInside);
    SDL_RenderCopy(renderer_, clip.mask, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, clip.previous);
    SDL_SetTextureBlendMode(clip.content, kPremultipliedOver);
    SDL_RenderCopy(renderer_, clip.content, nullptr, nullptr);
    giveBack(clip.mask);
    giveBack(clip.content);
}

// Turns the mask's alpha into a step at the threshold: 1 - (1 - a + t) is
// a - t clamped at 0, then repeated doubling saturates whatever is left.
// No threshold keeps the mask's soft edges.
void SdlRenderer::applyThreshold(float threshold) {
    if (threshold <= 0) return;
    auto t = static_cast<uint8_t>(std::lround(std::min(threshold, 1.0f) * 255));
    fillTarget(kInvertAlpha, 255);
    fillTarget(kAddAlpha, t);
    fillTarget(kInvertAlpha, 255);
    for (int i = 0; i < kThresholdDoublings; ++i) fillTarget(kDoubleAlpha, 255);
}

void SdlRenderer::fillTarget(SDL_BlendMode mode, uint8_t alpha) {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, alpha);
    SDL_RenderFillRect(renderer_, nullptr);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    flush();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_RGBA32);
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
