/*
 * Moves one inner container behind a clipping box, by finger, timed scroll, inertia or
 * spring-back. Touches feed dragBy, which places the content at once and adds up the movement;
 * update turns that movement into a speed while the finger is down, and after release runs one
 * kind of motion per call. Positions outside the bounds come from dragBy alone, and the
 * spring-back step removes them. A new touch, jump or timed scroll first calls stopMotion, so an
 * older motion cannot compete with it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/renderer.h"
#include "engine/core/scene_dump.h"
#include "engine/render/box_clip.h"

namespace engine {

namespace {

// Past an edge the content follows the finger at this fraction.
constexpr float kEdgePull = 0.5f;
// Inertia keeps this much of its speed per 1/60 s and stops below kStopSpeed.
constexpr float kInertiaKeep = 0.95f;
// In units per second, as velocity_ is a distance divided by dt.
constexpr float kStopSpeed = 10;
// Share of the distance back inside covered per second of spring-back.
constexpr float kSpringRate = 12;

}  // namespace

ScrollView* ScrollView::create(Size viewSize) { return makeObject<ScrollView>(viewSize); }

bool ScrollView::init(Size viewSize) {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    setTouchEnabled(true);
    setSwallowTouches(false);
    inner_ = Node::create();
    // Named in full because this class's own addChild would try to put inner_ inside itself.
    Node::addChild(inner_);
    inner_->setContentSize(viewSize);
    setContentSize(viewSize);
    return true;
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { inner_->addChild(child, z, name); }

void ScrollView::setInnerSize(Size size) {
    Size view = contentSize();
    size = {std::max(size.width, view.width), std::max(size.height, view.height)};
    // With a view 100 high and an inner height of 300 at y -200, the top edge is at 100; growing
    // to 500 gives y -400 and the same top. The clamp takes precedence when a shrink would leave a
    // gap.
    float top = inner_->positionY() + inner_->contentSize().height;
    inner_->setContentSize(size);
    inner_->setPosition(clamped({inner_->positionX(), top - size.height}));
}

void ScrollView::setContentSize(Size viewSize) {
    Widget::setContentSize(viewSize);
    // Passing the current inner size back in grows it to fill a larger view and clamps the
    // position to the new bounds.
    if (inner_) setInnerSize(inner_->contentSize());
}

void ScrollView::setContentPosition(Vec2 position) {
    stopMotion();
    inner_->setPosition(clamped(position));
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopMotion();
    float p = std::clamp(percent, 0.0f, 100.0f) / 100;
    // For a view of 100 and an inner height of 300 the lowest y is -200, so 25 percent gives -150.
    inner_->setPositionY(lowest().y * (1 - p));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    // A duration of zero would make stepAutoScroll divide by zero.
    if (seconds <= 0) {
        jumpToPercentVertical(percent);
        return;
    }
    stopMotion();
    float p = std::clamp(percent, 0.0f, 100.0f) / 100;
    auto_ = {true, inner_->positionY(), lowest().y * (1 - p), 0, seconds};
}

bool ScrollView::isMoving() const {
    // Content outside its bounds counts as moving, even while a finger holds it there.
    return auto_.active || velocity_ != Vec2{} || contentPosition() != clamped(contentPosition());
}

Vec2 ScrollView::lowest() const {
    Size view = contentSize(), inner = innerSize();
    // The cap at 0 keeps low from exceeding high in clamped(), which std::clamp requires, even if
    // the inner container is smaller than the view.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clamped(Vec2 position) const {
    Vec2 low = lowest();
    return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

Vec2 ScrollView::alongAxes(Vec2 v) const {
    return direction_ == Direction::Vertical ? Vec2{0, v.y} : Vec2{v.x, 0};
}

void ScrollView::stopMotion() {
    velocity_ = {};
    auto_.active = false;
}

// --- touches ---

bool ScrollView::touchBegan(const Touch& touch) {
    if (!acceptsTouches() || !isShownInTree() || !hitTest(touch.location)) return false;
    stopMotion();
    tracking_ = true;
    moved_ = false;
    dragDistance_ = 0;
    // Caught while springing back: pick up the pull where it is.
    Vec2 position = contentPosition(), inside = clamped(position);
    // The inverse of dragBy: content 20 past the edge means a finger 40 past it, so the next
    // dragBy starts from 20 again without a jump.
    finger_ = bounce_ ? inside + (position - inside) / kEdgePull : inside;
    frameDrag_ = {};
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!tracking_) return;
    // Keeps the maximum, so a finger that goes 15 along the scroll axis and comes back still
    // counts as a drag.
    dragDistance_ = std::max(dragDistance_, alongAxes(touch.location - touch.start).length());
    if (dragDistance_ > kDragThreshold) moved_ = true;
    // The content lives in this node's space, which may be scaled.
    Vec2 delta = alongAxes(convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previous));
    frameDrag_ += delta;
    dragBy(delta);
}

void ScrollView::touchEnded(const Touch&) { release(); }

void ScrollView::touchCancelled(const Touch&) { release(); }

void ScrollView::release() {
    tracking_ = false;
    frameDrag_ = {};
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

void ScrollView::dragBy(Vec2 delta) {
    finger_ += delta;
    Vec2 inside = clamped(finger_);
    // finger_ itself stays unclamped: at 30 past the edge the content shows 15 past, and the
    // finger has to travel those 30 back before normal scrolling resumes.
    inner_->setPosition(inside + (finger_ - inside) * (bounce_ ? kEdgePull : 0));
}

// --- motion ---

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    Widget::onExit();
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    // The order is the priority: a timed scroll requested during a touch waits for the release.
    // While the finger rests, frameDrag_ is zero and the speed halves each update, so a pause
    // before release fades the fling.
    if (tracking_) {
        // Smoothed, so one uneven frame does not decide the fling.
        velocity_ = (velocity_ + frameDrag_ / dt) * 0.5f;
        frameDrag_ = {};
    } else if (auto_.active) {
        stepAutoScroll(dt);
    } else if (velocity_ != Vec2{}) {
        stepInertia(dt);
    } else {
        stepSpringBack(dt);
    }
}

void ScrollView::stepAutoScroll(float dt) {
    auto_.elapsed += dt;
    float t = std::min(1.0f, auto_.elapsed / auto_.duration);
    // Fast start, slow finish: half the time covers 0.75 of the way.
    float eased = 1 - (1 - t) * (1 - t);
    // Clamped again because the inner size may have changed since the target was computed.
    inner_->setPosition(clamped({inner_->positionX(), auto_.from + (auto_.to - auto_.from) * eased}));
    if (t >= 1) auto_.active = false;
}

void ScrollView::stepInertia(float dt) {
    Vec2 position = contentPosition();
    if (clamped(position) != position) {
        // Pulled past an edge: the spring brings it back, not the fling.
        velocity_ = {};
        return;
    }
    Vec2 next = position + velocity_ * dt;
    Vec2 inside = clamped(next);
    if (inside.x != next.x) velocity_.x = 0;
    if (inside.y != next.y) velocity_.y = 0;
    inner_->setPosition(inside);
    // The exponent makes the decay independent of frame rate: one step of 1/30 s keeps 0.9025, the
    // same as two of 1/60 s.
    velocity_ = velocity_ * std::pow(kInertiaKeep, dt * 60);
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

void ScrollView::stepSpringBack(float dt) {
    Vec2 position = contentPosition();
    Vec2 target = clamped(position);
    if (target == position) return;
    // A 1/60 s step covers a fifth of the remaining distance; the cap stops a long frame from
    // overshooting.
    Vec2 next = position + (target - position) * std::min(1.0f, dt * kSpringRate);
    // The snap ends an approach that would otherwise keep shrinking, with isMoving() true
    // throughout.
    inner_->setPosition(next.distance(target) < 0.5f ? target : next);
}

void ScrollView::dumpFields(DumpWriter& out) const {
    Widget::dumpFields(out);
    out.addPair("content", contentPosition().x, contentPosition().y);
    out.addPair("inner", innerSize().width, innerSize().height);
    out.add("dragging", isDragging());
}

// --- drawing ---

void ScrollView::visitChildren(Renderer& renderer) {
    const Size s = contentSize();
    // The base version is named in full, since a plain call would recurse into this override.
    drawClippedToBox(renderer, nodeToWorld(), Rect(0, 0, s.width, s.height),
                     [&] { Widget::visitChildren(renderer); });
}

}  // namespace engine
