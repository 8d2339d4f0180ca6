/*
 * Draws the part of a sprite's current frame that a percentage calls for. The setters clamp their
 * input to the ranges the drawing code relies on, and draw turns away the cases with nothing to
 * show before choosing a path. The bar path cuts one rectangle, in fractions of the content, and
 * applies it to both the node and the picture. The radial path builds a triangle fan around the
 * midpoint in buffers kept from one draw to the next.
 */
#include "engine/fx/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_dump.h"
#include "engine/platform/log.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Vec2 clampUnit(Vec2 p) { return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)}; }

// Slides [lo, hi] back inside [0, 1], keeping its length.
void keepInside(float& lo, float& hi) {
    // This is what makes a bar grow from an edge: midpoint 0 at 50 percent gives [-0.25, 0.25],
    // which slides to [0, 0.5]. The length is at most 1, so a shift from one side cannot push the
    // range out at the other.
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
}

float clockwiseFromUp(Vec2 d) {
    // The arguments are swapped from the usual (y, x) so that 0 points up and angles grow
    // clockwise. (1, 0) gives a quarter turn; (-1, 0) gives minus a quarter, returned as three
    // quarters.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + 2 * kPi : a;
}

// Where a ray from `centre` at `angle` (clockwise from up) leaves the rectangle.
Vec2 edgeHit(Size size, Vec2 centre, float angle) {
    const Vec2 d{std::sin(angle), std::cos(angle)};
    // Components this close to zero are skipped to avoid dividing by them. The direction has
    // length 1, so at least one component passes and `t` is set; the nearest edge wins.
    constexpr float kFlat = 1e-6f;
    float t = std::numeric_limits<float>::max();
    if (d.x > kFlat) t = std::min(t, (size.width - centre.x) / d.x);
    if (d.x < -kFlat) t = std::min(t, -centre.x / d.x);
    if (d.y > kFlat) t = std::min(t, (size.height - centre.y) / d.y);
    if (d.y < -kFlat) t = std::min(t, -centre.y / d.y);
    return centre + d * t;
}

}  // namespace

ProgressBar::ProgressBar() = default;

ProgressBar::~ProgressBar() = default;

ProgressBar* ProgressBar::create(Sprite* sprite) { return makeObject<ProgressBar>(sprite); }

bool ProgressBar::init(Sprite* sprite) {
    if (!sprite) {
        log("ProgressBar: no sprite to show");
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

std::string ProgressBar::resourceName() const { return sprite_->resourceName(); }

void ProgressBar::setSprite(Sprite* sprite) {
    // Null is ignored rather than stored, because resourceName and draw use the sprite without
    // checking it.
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->contentSize());
}

void ProgressBar::setMidpoint(Vec2 p) { midpoint_ = clampUnit(p); }

void ProgressBar::setBarChangeRate(Vec2 rate) { changeRate_ = clampUnit(rate); }

void ProgressBar::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

void ProgressBar::draw(Renderer& renderer) {
    const SpriteFrame* frame = sprite_->frame();
    const Size size = contentSize();
    // The size test also protects the radial path, which divides by width and height.
    if (percentage_ <= 0 || !frame || !frame->texture()->handle() || size.width <= 0 || size.height <= 0)
        return;
    if (type_ == Type::Bar)
        drawBar(renderer, *frame);
    else
        drawRadial(renderer, *frame);
}

void ProgressBar::drawBar(Renderer& renderer, const SpriteFrame& frame) {
    // With a change rate of 0.5 and 40 percent, half is (1 - 0.5 * 0.6) / 2 = 0.35, so 70 percent
    // of that axis shows.
    const float shown = percentage_ / 100;
    // Half the extent per axis: full where the rate is 0, the percentage where it is 1.
    const Vec2 half{(1 - changeRate_.x * (1 - shown)) / 2, (1 - changeRate_.y * (1 - shown)) / 2};
    float x0 = midpoint_.x - half.x, x1 = midpoint_.x + half.x;
    float y0 = midpoint_.y - half.y, y1 = midpoint_.y + half.y;
    keepInside(x0, x1);
    keepInside(y0, y1);
    const Size s = contentSize();
    const Rect& px = frame.rect();
    // Picture pixels count rows from the top, the node counts y from the bottom.
    const Rect pixels(px.minX() + x0 * px.size.width, px.minY() + (1 - y1) * px.size.height,
                      (x1 - x0) * px.size.width, (y1 - y0) * px.size.height);
    QuadBatch::drawQuad(renderer, frame.texture()->handle(), BlendMode::Normal, nodeToWorld(),
                        Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height),
                        frame.uvOf(pixels), QuadBatch::tint(*this));
}

void ProgressBar::drawRadial(Renderer& renderer, const SpriteFrame& frame) {
    const Size s = contentSize();
    const Vec2 centre{midpoint_.x * s.width, midpoint_.y * s.height};
    const float sweep = percentage_ / 100 * 2 * kPi;
    // The midpoint lies inside, so the sweep meets the corners in this order.
    const Vec2 clockwiseCorners[] = {{s.width, s.height}, {s.width, 0}, {0, 0}, {0, s.height}};

    const Affine world = nodeToWorld();
    const Rect uv = frame.uvRect();
    const Color4 color = QuadBatch::tint(*this);
    vertices_.clear();
    auto point = [&](Vec2 p) {
        vertices_.push_back({world.apply(p), uv.minX() + p.x / s.width * uv.size.width,
                             uv.minY() + (1 - p.y / s.height) * uv.size.height, color});
    };
    point(centre);
    point(edgeHit(s, centre, 0));
    // A corner straight above the centre has angle 0 and is already covered by the first edge
    // point; a corner equal to the centre has no direction. For a centred square at 30 percent the
    // sweep is 108 degrees, so only the top right corner, at 45, is added.
    for (Vec2 c : clockwiseCorners) {
        float angle = clockwiseFromUp(c - centre);
        if (c != centre && angle > 0 && angle < sweep) point(c);
    }
    point(edgeHit(s, centre, sweep));

    indices_.clear();
    // Each triangle joins the centre to two neighbouring rim points: four vertices give 0, 1, 2
    // and 0, 2, 3.
    for (std::size_t i = 1; i + 1 < vertices_.size(); ++i)
        indices_.insert(indices_.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
    renderer.drawTriangles(frame.texture()->handle(), vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), BlendMode::Normal);
}

void ProgressBar::dumpFields(DumpWriter& out) const {
    out.add("percentage", static_cast<double>(percentage_));
}

}  // namespace engine
