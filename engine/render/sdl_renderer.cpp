/*
 * Records a frame as commands, batches and pieces, and draws it through SDL only as far as it
 * differs from the one before. Draw and clip calls between beginFrame and endFrame append to
 * frame_. endFrame compares that with previous_ and then redraws everything, redraws only damaged
 * rectangles on the software renderer, or draws nothing. Stencil clips go through offscreen mask
 * and content targets that are joined with custom blend modes. present follows endFrame and shows
 * a frame only if one was drawn.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Rectangles that do not overlap give a zero-sized one at a's corner, which isEmpty recognises.
SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

// Empty rectangles are left out; otherwise a union that starts from {0, 0, 0, 0} would always
// reach back to the origin.
SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Multiplied as double, so that a large rectangle cannot overflow an int.
double pixelArea(const SDL_Rect& r) { return isEmpty(r) ? 0 : static_cast<double>(r.w) * r.h; }

// The triangles' own area, in pixels.
double trianglesArea(const SDL_Vertex* vertices, const uint16_t* indices, int indexCount) {
    double sum = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        SDL_FPoint a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges, taken absolute because the corners may run either
        // way round: (0,0), (4,0), (0,2) gives 8 / 2 = 4.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

// An upright rectangle of one colour: its edges, and its corners by where
// they sit, [right][bottom].
struct Upright {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Points into the array given to findUpright, so it holds only while those vertices stay where
    // they are.
    const SDL_Vertex* at[2][2] = {};
    // Exact comparison works because x1 was copied from one of these vertices. Once a vertex is
    // moved, the answer no longer fits.
    bool right(const SDL_Vertex& v) const { return v.position.x == x1; }
    bool bottom(const SDL_Vertex& v) const { return v.position.y == y1; }
    // The texture runs along the edges (it may be mirrored), not turned
    // within the rectangle as a turned atlas frame is.
    bool textureAlong() const {
        return at[0][0]->tex_coord.x == at[0][1]->tex_coord.x &&
               at[1][0]->tex_coord.x == at[1][1]->tex_coord.x &&
               at[0][0]->tex_coord.y == at[1][0]->tex_coord.y &&
               at[0][1]->tex_coord.y == at[1][1]->tex_coord.y;
    }
};

// Accepts four vertices in any order if they form an upright rectangle of non-zero size and one
// colour, and files each under its corner. On false, out may be partly filled and is not to be
// used.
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
        // The edges are apart, so equal flags mean that the vertex lies on neither of them, as in
        // a turned quad.
        if ((left == right) || (top == bottom)) return false;
        const SDL_Color& c = v[i].color;
        const SDL_Color& c0 = v[0].color;
        if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
        out.at[right][bottom] = &v[i];
    }
    // Four vertices leave a slot empty when two of them share a corner, so this refuses doubled
    // corners.
    for (auto& column : out.at)
        for (const SDL_Vertex* corner : column)
            if (!corner) return false;
    return true;
}

// The software renderer truncates texel coordinates: texel k is asked for a
// little past k, so that rounding never lands it on k - 1 (the far edge is
// exact, and past it nothing would be drawn).
constexpr float kTexelNudge = 1.0f / 512;

// Texel 32 of 64 gives about 0.50003 instead of 0.5; texel 64 of 64 gives exactly 1.
float texelAt(int texel, int size) {
    if (texel >= size) return 1;
    return (static_cast<float>(texel) + kTexelNudge) / static_cast<float>(size);
}

// A piece drawn from its stretched copy samples all of the copy.
void sampleWhole(SDL_Vertex* quad, int width, int height) {
    Upright u;
    if (!findUpright(quad, u)) return;
    // Only texture coordinates are written, so the corner tests, which read positions, stay valid
    // during the loop. The coordinates run straight even for a mirrored picture, because the copy
    // itself is already mirrored.
    for (int i = 0; i < 4; ++i)
        quad[i].tex_coord = {texelAt(u.right(quad[i]) ? width : 0, width),
                             texelAt(u.bottom(quad[i]) ? height : 0, height)};
}

// An upright rectangle of one colour whose texture runs along it, cut
// to `r`; false (untouched) for any other shape. The cut corners sample the
// same texels as before, so the pixels inside `r` do not change.
bool cutRectangle(const SDL_Vertex* v, const SDL_Rect& r, SDL_Vertex* out) {
    Upright u;
    if (!findUpright(v, u) || !u.textureAlong()) return false;
    // Texture coordinates at any point inside, mixed from the four corners: with u from 0 to 1
    // over x from 0 to 100, a cut at x = 25 gets u = 0.25.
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
    // Nothing is left after the cut. The caller then sends the uncut vertices and leaves the
    // clipping to SDL's clip rectangle.
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    for (int i = 0; i < 4; ++i) {
        // Takes over the colour; position and texture coordinates are replaced next.
        out[i] = v[i];
        out[i].position = {u.right(v[i]) ? cx1 : cx0, u.bottom(v[i]) ? cy1 : cy0};
        out[i].tex_coord = tex(out[i].position.x, out[i].position.y);
    }
    return true;
}

// Compared as bytes, so 0.0 and -0.0 count as different, which costs a redraw but cannot hide a
// change.
bool sameBytes(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

}  // namespace

// batch is an index into each frame's own list. Equal commands therefore say that batches stand in
// the same place, not that they hold the same contents; sameShape and damage look at those.
bool SdlRenderer::Command::operator==(const Command& o) const {
    return op == o.op && batch == o.batch && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
           rect.h == o.rect.h && inverted == o.inverted && threshold == o.threshold;
}

// Size and clear colour stay as they were; beginFrame writes them right afterwards.
void SdlRenderer::Frame::reset() {
    commands.clear();
    batches.clear();
    pieces.clear();
    vertices.clear();
    indices.clear();
}

// The SDL_Renderer is not destroyed here and has to outlive this object, whose destructor still
// frees textures belonging to it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), copies_(renderer) {
    canClip_ = probeClipping();
    if (!canClip_)
        log("SdlRenderer: this renderer cannot clip to a stencil; stencil-clipped nodes draw unclipped");
    SDL_RendererInfo info{};
    // Switches on whole-pixel placement, tint folding and partial redraws.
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
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // The rows are expected without padding, width * 4 bytes each.
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        log("SdlRenderer: cannot make a %d x %d texture: %s", width, height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The opacity map is made now, while the pixels are at hand; drawTriangles asks it later
    // whether blending can be skipped.
    return std::make_unique<SdlTexture>(texture, OpacityMap(width, height, rgba));
}

// --- recording ---

void SdlRenderer::beginFrame(Size visibleSize, Color4 clear) {
    // The finished frame becomes the one to compare with, and the older one gives its buffers to
    // the new recording.
    std::swap(previous_, frame_);
    frame_.reset();
    int width = 0, height = 0;
    // With a target texture set, SDL would report the size of that texture instead of the
    // output's.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    frame_.width = width;
    frame_.height = height;
    frame_.clear = clear;
    // Pixels per design unit: 960 units on 1920 pixels give 2. An empty visible size falls back to
    // 1 instead of dividing by zero.
    scaleX_ = visibleSize.width > 0 ? static_cast<float>(width) / visibleSize.width : 1;
    scaleY_ = visibleSize.height > 0 ? static_cast<float>(height) / visibleSize.height : 1;
    visibleHeight_ = visibleSize.height;
    openBatch_ = -1;
    // The bottom entry is the whole output. endClipRect does not pop it, so recordingClip has an
    // entry to return throughout the recording.
    recordClips_.assign(1, SDL_Rect{0, 0, width, height});
    recordDropping_.clear();
    recordingDrop_ = false;
    executed_ = false;
    cost_ = {};
}

const SDL_Rect& SdlRenderer::recordingClip() const { return recordClips_.back(); }

// Turns the vertices into pixels, discards what cannot be seen and appends the rest as one piece,
// to the open batch if texture and blend mode match. The output is not touched yet, so the texture
// has to stay alive until the frame has been executed.
void SdlRenderer::drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, BlendMode mode) {
    if (recordingDrop_ || vertexCount <= 0 || indexCount <= 0 || recordClips_.empty()) return;
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(tex);
    // A texture made before this renderer existed has nothing to show.
    if (tex && !sdlTexture) return;

    scratch_.clear();
    float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
    bool solid = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Design space grows upwards and pixels grow downwards: at a visible height of 600 and
        // scale 2, y = 100 lands on pixel row 1000.
        SDL_FPoint at{v.pos.x * scaleX_, (visibleHeight_ - v.pos.y) * scaleY_};
        scratch_.push_back({at, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
        solid = solid && v.color.a == 255;
    }
    SDL_Texture* copy = nullptr;
    Placement placement;
    // Has to come before the tint test and the bounding box, since both read the positions it
    // moves.
    if (software_ && vertexCount == 4 && !placeOnPixels(sdlTexture, placement, copy)) return;
    // A folded tint has become part of the picture's piece and needs none of its own.
    if (software_ && !sdlTexture && mode == BlendMode::Normal && foldTint()) return;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SDL_Vertex& v : scratch_) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // Culled: nothing of it lands inside the clip in force.
    const SDL_Rect& clip = recordingClip();
    // Rounded outwards so that partly covered pixels count: 10.2 to 20.7 gives x = 10 and a width
    // of 11.
    SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) - box.x;
    box.h = static_cast<int>(std::ceil(y1)) - box.y;
    SDL_Rect shown = intersection(box, clip);
    // Leaving before the batch is looked at means that a hidden picture does not split the batch
    // around it.
    if (isEmpty(shown)) return;

    // Opaque where every texel it samples (one more around, for filtering)
    // is opaque and no vertex fades it: blending would change nothing.
    bool opaque = mode == BlendMode::Normal && solid;
    if (opaque && sdlTexture) {
        SDL_Texture* t = sdlTexture->get();
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // For u from 0.25 to 0.5 on a picture 64 texels wide the range asked for is 15 to 33;
        // OpacityMap clamps it at the picture's edges.
        opaque = sdlTexture->opacity().opaque(
            static_cast<int>(std::floor(u0 * w)) - 1, static_cast<int>(std::floor(v0 * h)) - 1,
            static_cast<int>(std::ceil(u1 * w)) + 1, static_cast<int>(std::ceil(v1 * h)) + 1);
    }
    SDL_Texture* texture = sdlTexture ? sdlTexture->get() : nullptr;
    unsigned long long serial = sdlTexture ? sdlTexture->serial() : 0;
    SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : sdlBlend(mode);

    if (openBatch_ >= 0) {
        const Batch& open = frame_.batches[static_cast<std::size_t>(openBatch_)];
        // Only the latest batch can grow. Adding to an earlier one would change the painting
        // order.
        if (open.serial != serial || open.blend != blend) closeBatch();
    }
    if (openBatch_ < 0) {
        Batch batch;
        batch.texture = texture;
        batch.picture = sdlTexture;
        batch.serial = serial;
        batch.blend = blend;
        batch.firstVertex = static_cast<int>(frame_.vertices.size());
        batch.firstIndex = static_cast<int>(frame_.indices.size());
        batch.firstPiece = static_cast<int>(frame_.pieces.size());
        // Kept as an index, because push_back may move the batches in memory.
        openBatch_ = static_cast<int>(frame_.batches.size());
        frame_.batches.push_back(batch);
        Command draw;
        draw.batch = openBatch_;
        frame_.commands.push_back(draw);
    }
    Batch& batch = frame_.batches[static_cast<std::size_t>(openBatch_)];
    // Indices count from the batch's first vertex, which is where SDL_RenderGeometry is pointed.
    // With 8 vertices already in the batch, index 2 is stored as 10.
    int base = static_cast<int>(frame_.vertices.size()) - batch.firstVertex;
    frame_.pieces.push_back({static_cast<int>(frame_.vertices.size()), vertexCount,
                             static_cast<int>(frame_.indices.size()), indexCount, shown, copy, placement});
    ++batch.pieceCount;
    // One piece with a copy is enough to make executeBatch go piece by piece, since the batch's
    // texture no longer fits all of them.
    batch.copies = batch.copies || copy;
    frame_.vertices.insert(frame_.vertices.end(), scratch_.begin(), scratch_.end());
    for (int i = 0; i < indexCount; ++i) frame_.indices.push_back(base + indices[i]);
    batch.vertexCount += vertexCount;
    batch.indexCount += indexCount;
    batch.box = unionOf(batch.box, shown);
    // The part cut off by the clip counts in proportion to the box.
    double inside = pixelArea(shown) / std::max(1.0, pixelArea(box));
    batch.pixels += trianglesArea(scratch_.data(), indices, indexCount) * std::min(1.0, inside);
}

// The batch is already stored in frame_; only its index is forgotten. Clip commands call this
// first, so that later drawing gets a new command behind them.
void SdlRenderer::closeBatch() { openBatch_ = -1; }

// GL fills the pixels whose centres lie inside a rectangle and samples the
// texture there; the software renderer cuts a rectangle's edges and texels
// down to whole numbers and stretches the texels across. So the edges are
// put on the pixels GL would fill, and a picture shown at another size (or
// mirrored) is drawn from `copy`, stretched to that size once. False when
// the rectangle covers no pixel centre: GL draws nothing of it.
bool SdlRenderer::placeOnPixels(const SdlTexture* texture, Placement& placement, SDL_Texture*& copy) {
    Upright r;
    // Other shapes are drawn as they are.
    if (!findUpright(scratch_.data(), r)) return true;
    // Pixel k has its centre at k + 0.5. A rectangle from 10.6 to 20.4 gets the edges 11 and 20
    // and so fills pixels 11 to 19; one from 0.6 to 1.4 gets 1 and 1 and fills none.
    auto edge = [](float v) { return std::ceil(v - 0.5f); };
    float left = edge(r.x0), right = edge(r.x1), top = edge(r.y0), bottom = edge(r.y1);
    if (right <= left || bottom <= top) return false;
    // The sides are noted before the positions move, because right and bottom compare with the old
    // edges.
    bool onRight[4], onBottom[4];
    for (std::size_t i = 0; i < 4; ++i) {
        onRight[i] = r.right(scratch_[i]);
        onBottom[i] = r.bottom(scratch_[i]);
    }
    SDL_FPoint first = r.at[0][0]->tex_coord, last = r.at[1][1]->tex_coord;
    for (std::size_t i = 0; i < 4; ++i)
        scratch_[i].position = {onRight[i] ? right : left, onBottom[i] ? bottom : top};
    // A plain fill has no texels to match, and a picture turned within its rectangle keeps its own
    // texture coordinates.
    if (!texture || !r.textureAlong()) return true;

    int w = 0, h = 0;
    SDL_QueryTexture(texture->get(), nullptr, nullptr, &w, &h);
    auto texel = [](float f, int size) {
        return static_cast<int>(std::lround(f * static_cast<float>(size)));
    };
    int sx0 = texel(first.x, w), sx1 = texel(last.x, w), sy0 = texel(first.y, h), sy1 = texel(last.y, h);
    // Texture coordinates that fall from the near edge to the far one mean a mirrored picture.
    bool mirrorX = sx1 < sx0, mirrorY = sy1 < sy0;
    SDL_Rect source = intersection(
        {std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)}, {0, 0, w, h});
    if (isEmpty(source)) return true;
    auto width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
    // Stored even if no copy is needed here, because foldTint uses it to make a tinted one.
    placement = {source, width, height, mirrorX, mirrorY};
    if (mirrorX || mirrorY || source.w != width || source.h != height) {
        const SdlTexture* stretched = copies_.get(*texture, source, width, height, mirrorX, mirrorY, {});
        // Without a copy the piece keeps its texture coordinates, and SDL stretches the original
        // at each draw.
        if (stretched) copy = stretched->get();
        return true;
    }
    // Shown at its own size, each texel falls on one pixel, so the corners are set to whole
    // texels.
    for (std::size_t i = 0; i < 4; ++i)
        scratch_[i].tex_coord = {texelAt(source.x + (onRight[i] ? source.w : 0), w),
                                 texelAt(source.y + (onBottom[i] ? source.h : 0), h)};
    return true;
}

// A tint of one colour over the whole output, straight after an opaque
// picture that covers all of it (a dimmed background): the picture is drawn
// from a copy with the tint laid over it once, by the same two draws, so
// its pixels are the same and the frame costs one pass instead of two.
bool SdlRenderer::foldTint() {
    // With a clip rectangle in force the tint would not reach the whole output, and without an
    // open batch there is no picture to fold it into.
    if (scratch_.size() != 4 || openBatch_ < 0 || recordClips_.size() != 1 || frame_.commands.empty())
        return false;
    Upright r;
    if (!findUpright(scratch_.data(), r)) return false;
    if (r.x0 > 0 || r.y0 > 0 || r.x1 < static_cast<float>(frame_.width) ||
        r.y1 < static_cast<float>(frame_.height))
        return false;
    SDL_Color tint = scratch_[0].color;
    const Command& last = frame_.commands.back();
    // ScaledCopies reads alpha 0 as no tint, and at 255 the fill hides the picture anyway, so
    // neither is folded. The last command must draw the open batch, or something else would lie
    // between picture and tint.
    if (tint.a == 0 || tint.a == 255 || last.op != Op::Draw || last.batch != openBatch_) return false;
    Batch& batch = frame_.batches[static_cast<std::size_t>(openBatch_)];
    // The picture must be alone in its batch, and the missing blend mode shows that it was found
    // opaque.
    if (batch.pieceCount != 1 || batch.blend != SDL_BLENDMODE_NONE || !batch.picture) return false;
    Piece& piece = frame_.pieces[static_cast<std::size_t>(batch.firstPiece)];
    const SDL_Color& colour = frame_.vertices[static_cast<std::size_t>(piece.firstVertex)].color;
    const Placement& p = piece.placement;
    // Vertex colours multiply the copy after the tint has been laid over it, so a colour other
    // than white would alter the tint as well.
    bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    bool coversAll =
        piece.box.x == 0 && piece.box.y == 0 && piece.box.w == frame_.width && piece.box.h == frame_.height;
    // The source is empty when placeOnPixels could not place the picture. A piece takes one tint
    // only; a second is drawn as its own fill.
    if (!plain || !coversAll || isEmpty(p.source) || piece.tint.a != 0) return false;
    const SdlTexture* tinted =
        copies_.get(*batch.picture, p.source, p.width, p.height, p.mirrorX, p.mirrorY, tint);
    if (!tinted) return false;
    piece.copy = tinted->get();
    // Recorded so that samePiece notices a change of tint, which leaves the vertices as they were.
    piece.tint = tint;
    batch.copies = true;
    return true;
}

void SdlRenderer::beginClipRect(const Rect& area) {
    closeBatch();
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int left = px(area.minX() * scaleX_), right = px(area.maxX() * scaleX_);
    // The upper edge in design space becomes the smaller pixel row: at a visible height of 600 and
    // scale 1, y from 100 to 200 covers rows 400 to 500.
    int top = px((visibleHeight_ - area.maxY()) * scaleY_),
        bottom = px((visibleHeight_ - area.minY()) * scaleY_);
    // Cut to the clip in force, so a nested clip can only shrink the area.
    SDL_Rect rect = intersection({left, top, right - left, bottom - top}, recordingClip());
    recordClips_.push_back(rect);
    Command command;
    command.op = Op::ClipRect;
    command.rect = rect;
    frame_.commands.push_back(command);
}

void SdlRenderer::endClipRect() {
    // An end without a beginning is ignored, which keeps the entry for the whole output.
    if (recordClips_.size() <= 1) return;
    closeBatch();
    recordClips_.pop_back();
    Command command;
    command.op = Op::EndClipRect;
    frame_.commands.push_back(command);
}

// Opens a clip: what is drawn until beginClipped forms the mask, and what follows until endClip is
// shown through it. The drop state is saved on a stack so that clips can nest.
void SdlRenderer::beginStencil() {
    closeBatch();
    recordDropping_.push_back(recordingDrop_);
    if (!canClip_) {
        // Without clip support the stencil's own drawing must not appear on the output, so it is
        // not recorded.
        recordingDrop_ = true;
        return;
    }
    Command command;
    command.op = Op::Stencil;
    frame_.commands.push_back(command);
}

void SdlRenderer::beginClipped(bool inverted, float alphaThreshold) {
    if (recordDropping_.empty()) return;
    closeBatch();
    // Read without popping, since endClip still needs the entry. The children are recorded again
    // unless an outer stencil is being dropped.
    recordingDrop_ = recordDropping_.back();
    if (!canClip_) return;
    Command command;
    command.op = Op::Clipped;
    command.inverted = inverted;
    command.threshold = alphaThreshold;
    frame_.commands.push_back(command);
}

void SdlRenderer::endClip() {
    if (recordDropping_.empty()) return;
    closeBatch();
    recordingDrop_ = recordDropping_.back();
    recordDropping_.pop_back();
    if (!canClip_) return;
    Command command;
    command.op = Op::EndClip;
    frame_.commands.push_back(command);
}

void SdlRenderer::endFrame() {
    while (!recordDropping_.empty()) endClip();
    while (recordClips_.size() > 1) endClipRect();
    closeBatch();
    // Runs only now, when the recording has marked each copy it uses, and before drawing, which
    // needs just those.
    copies_.endFrame();
    // Without earlier output there is nothing to build on, and frames of different shape cannot be
    // compared piece by piece.
    if (history_ != History::None && sameShape(previous_, frame_)) {
        std::vector<SDL_Rect> damaged = damage();
        // history_ is left alone, so a frame that was drawn but not yet presented can still be
        // shown.
        if (damaged.empty()) return;  // what the output holds is this frame
        // A partial redraw relies on the output still holding the last frame outside the damaged
        // rectangles; other renderers redraw everything.
        if (software_) {
            execute(&damaged);
            history_ = History::Drawn;
            return;
        }
    }
    execute(nullptr);
    history_ = History::Drawn;
}

// Same size, clear colour, clips and batches in the same order: only the
// contents of batches may differ.
bool SdlRenderer::sameShape(const Frame& a, const Frame& b) const {
    return a.width == b.width && a.height == b.height && a.clear == b.clear && a.commands == b.commands &&
           a.batches.size() == b.batches.size() &&
           std::equal(a.batches.begin(), a.batches.end(), b.batches.begin());
}

// `a` of this frame against `b` of the one before.
bool SdlRenderer::samePiece(const Piece& a, const Piece& b) const {
    // The counts are compared first, so that the byte comparisons stay within both pieces.
    // Positions in the buffers may differ and do not count.
    return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount && a.tint.r == b.tint.r &&
           a.tint.g == b.tint.g && a.tint.b == b.tint.b && a.tint.a == b.tint.a && a.box.x == b.box.x &&
           a.box.y == b.box.y && a.box.w == b.box.w && a.box.h == b.box.h &&
           sameBytes(&frame_.vertices[static_cast<std::size_t>(a.firstVertex)],
                     &previous_.vertices[static_cast<std::size_t>(b.firstVertex)],
                     sizeof(SDL_Vertex) * static_cast<std::size_t>(a.vertexCount)) &&
           sameBytes(&frame_.indices[static_cast<std::size_t>(a.firstIndex)],
                     &previous_.indices[static_cast<std::size_t>(b.firstIndex)],
                     sizeof(int) * static_cast<std::size_t>(a.indexCount));
}

// The old and the new place of every piece that changed.
void SdlRenderer::addDamage(const Batch& now, const Batch& before, std::vector<SDL_Rect>& out) const {
    // Pieces are paired by position, so both batches need the same number of them.
    for (int i = 0; i < now.pieceCount; ++i) {
        const Piece& a = frame_.pieces[static_cast<std::size_t>(now.firstPiece + i)];
        const Piece& b = previous_.pieces[static_cast<std::size_t>(before.firstPiece + i)];
        if (samePiece(a, b)) continue;
        out.push_back(a.box);
        // The old place needs repainting too, or a piece that moved would leave its former picture
        // behind.
        out.push_back(b.box);
    }
}

// Where the last two frames of one shape differ, as a few rectangles:
// overlapping ones are merged, and past kMaxDamage they become one.
std::vector<SDL_Rect> SdlRenderer::damage() const {
    constexpr std::size_t kMaxDamage = 8;
    std::vector<SDL_Rect> raw;
    for (std::size_t i = 0; i < frame_.batches.size(); ++i)
        addDamage(frame_.batches[i], previous_.batches[i], raw);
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
                // The grown rectangle may now reach ones already passed, so the search starts
                // again. In the end no two rectangles overlap and no pixel is repainted by two
                // passes.
                break;
            }
        }
        merged.push_back(r);
    }
    // Each rectangle costs a run through all commands, so a long list is replaced by its union.
    if (merged.size() > kMaxDamage) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& r : merged) all = unionOf(all, r);
        merged.assign(1, all);
    }
    return merged;
}

// --- drawing the recorded frame ---

void SdlRenderer::execute(const std::vector<SDL_Rect>* damaged) {
    SDL_SetRenderTarget(renderer_, nullptr);
    // Offscreen targets are made in the output's size; after a change of size the spare ones no
    // longer fit.
    if (frame_.width != targetWidth_ || frame_.height != targetHeight_) {
        for (SDL_Texture* target : spareTargets_) SDL_DestroyTexture(target);
        spareTargets_.clear();
        targetWidth_ = frame_.width;
        targetHeight_ = frame_.height;
    }
    SDL_Rect full{0, 0, frame_.width, frame_.height};
    if (damaged) {
        for (const SDL_Rect& r : *damaged) executePass(intersection(r, full), false);
    } else {
        executePass(full, true);
    }
    // Taken off so that later drawing on this SDL renderer is not cut by the last pass.
    SDL_RenderSetClipRect(renderer_, nullptr);
    executed_ = true;
    cost_.drawn = true;
    cost_.partial = damaged != nullptr;
}

// The whole recorded frame, shown only inside `area`.
void SdlRenderer::executePass(const SDL_Rect& area, bool whole) {
    if (isEmpty(area)) return;
    // The area lies at the bottom of the stack, so each clip replayed below is cut to it as well.
    scissors_.assign(1, area);
    applyScissor();
    Color4 c = frame_.clear;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (whole) {
        SDL_RenderClear(renderer_);
    } else {
        // A clear would ignore the scissor.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
    }
    dropping_ = false;
    for (const Command& command : frame_.commands) {
        switch (command.op) {
            case Op::Draw:
                executeBatch(frame_.batches[static_cast<std::size_t>(command.batch)], scissors_.back());
                break;
            case Op::ClipRect:
                // Cut again to the scissor in force, as the recorded rectangle knows nothing of
                // the damaged area.
                scissors_.push_back(intersection(command.rect, scissors_.back()));
                applyScissor();
                break;
            case Op::EndClipRect:
                if (scissors_.size() > 1) scissors_.pop_back();
                applyScissor();
                break;
            case Op::Stencil:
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
    // Untextured geometry takes its blend mode from the renderer, textured geometry from the
    // texture.
    if (!batch.texture) SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
    bool cut =
        shown.x != batch.box.x || shown.y != batch.box.y || shown.w != batch.box.w || shown.h != batch.box.h;
    if (cut || batch.copies) {
        drawPieces(batch, scissor, cut);
    } else {
        // The mode is state of the texture, and another batch may have drawn the same picture with
        // a different one, so it is set before each draw.
        if (batch.texture) SDL_SetTextureBlendMode(batch.texture, batch.blend);
        SDL_RenderGeometry(renderer_, batch.texture,
                           &frame_.vertices[static_cast<std::size_t>(batch.firstVertex)], batch.vertexCount,
                           &frame_.indices[static_cast<std::size_t>(batch.firstIndex)], batch.indexCount);
        ++drawCalls_;
    }
    // An estimate: the batch's pixels are shared out by the visible part of its box. 1000 pixels
    // with half the box visible count as 500.
    double pixels = batch.pixels * pixelArea(shown) / std::max(1.0, pixelArea(batch.box));
    cost_.pixels += pixels;
    if (batch.blend != SDL_BLENDMODE_NONE) cost_.blendedPixels += pixels;
}

// The pieces one by one: when cut, only those the scissor lets through, and
// plain rectangles cut down to it, so the rasteriser touches no pixel it
// would throw away; pictures shown at another size from their stretched
// copies. Consecutive pieces of one texture still go out as one call.
void SdlRenderer::drawPieces(const Batch& batch, const SDL_Rect& scissor, bool cut) {
    cutVertices_.clear();
    cutIndices_.clear();
    SDL_Texture* run = batch.texture;
    for (int p = 0; p < batch.pieceCount; ++p) {
        const Piece& piece = frame_.pieces[static_cast<std::size_t>(batch.firstPiece + p)];
        if (cut && isEmpty(intersection(piece.box, scissor))) continue;
        SDL_Texture* texture = piece.copy ? piece.copy : batch.texture;
        if (texture != run) {
            // Sent before the switch, so that the pieces keep their painting order.
            flushPieces(run, batch.blend);
            run = texture;
        }
        auto base = static_cast<int>(cutVertices_.size());
        const SDL_Vertex* from = &frame_.vertices[static_cast<std::size_t>(piece.firstVertex)];
        SDL_Vertex whole[4], quad[4];
        if (piece.copy) {
            int w = 0, h = 0;
            SDL_QueryTexture(piece.copy, nullptr, nullptr, &w, &h);
            // Copies are made for four-vertex pieces only, so four is the full count. The recorded
            // vertices stay unchanged for the comparison with the next frame.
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
            cutIndices_.push_back(frame_.indices[static_cast<std::size_t>(piece.firstIndex + i)] + shift);
    }
    // Sends the last run, which no change of texture has flushed.
    flushPieces(run, batch.blend);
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

// Switching targets drops SDL's clip rectangle: it is set again each time.
void SdlRenderer::applyScissor() { SDL_RenderSetClipRect(renderer_, &scissors_.back()); }

// Shows the output once for each time it was drawn. False tells the caller that nothing new was
// there to show.
bool SdlRenderer::present() {
    if (history_ != History::Drawn) return false;
    SDL_RenderPresent(renderer_);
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
        // The frame was drawn again, so the next present shows it.
        history_ = History::Drawn;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, frame_.width, frame_.height, 32, SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made skips the reading and ends in the same log line as a failed
    // read or save.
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
