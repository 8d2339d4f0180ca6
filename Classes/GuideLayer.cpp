/*
 * Holds the screen for a tutorial step until a touch ends inside the step's box or along its
 * aiming line. The step places the box, sets the callback and may add an aim; touchEnded then
 * tests the released point, runs the callback and removes the layer. Other touches are swallowed
 * without effect. The box sprite is both the stencil and the touch target, so moving it moves
 * both.
 */
#include "GuideLayer.h"

#include <cmath>
#include <utility>

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/render/clipping_node.h"
#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"

namespace {

constexpr engine::Size kBoxSize{100, 200};
// As far from the aiming line as the box reaches from its middle.
constexpr float kAimReach = kBoxSize.width / 2;

}  // namespace

GuideLayer* GuideLayer::create() { return engine::makeObject<GuideLayer>(); }

bool GuideLayer::init() {
    auto& director = engine::Director::instance();
    m_box = engine::Sprite::createWithFile("map/guidebox.png");
    m_box->setPosition(director.visibleSize().width / 2, 10);
    m_box->setScale(0.9f);
    m_clipping = engine::ClippingNode::create(m_box);
    m_clipping->setAlphaThreshold(0.5f);
    m_clipping->setInverted(true);
    // Fully clear: only the step's hand is seen.
    engine::ColorLayer* shade = engine::ColorLayer::create({0, 0, 0, 0});
    shade->setScale(2);
    m_clipping->addChild(shade);
    addChild(m_clipping);

    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this](const engine::Touch& touch) { touchEnded(touch); };
    listener->modal = true;
    listener->focusables = [this]() -> std::vector<engine::Focusable> {
        return {{nodeToWorld().applyRect(boxRect()), this}};
    };
    director.events().addTouchListener(listener, this);
    return true;
}

// The 0.9 scale from init still applies, so the area that takes the touch is 90 by 180.
void GuideLayer::setBoxPosition(engine::Vec2 point, int) {
    m_box->setContentSize(kBoxSize);
    m_box->setPosition(point);
}

void GuideLayer::setCallFunc(engine::WeakCallback<> callback) { m_callback = std::move(callback); }

void GuideLayer::setAim(engine::Vec2 from, engine::Vec2 through) {
    const engine::Vec2 way = through - from;
    const float length = way.length();
    // Two equal points give no direction and would divide by zero; an aim set earlier stays.
    if (length <= 0) return;
    m_aimed = true;
    m_aimFrom = from;
    m_aimDirection = {way.x / length, way.y / length};
}

// Splits the point into its distance along the aim and across it. Aiming straight up from (0, 0),
// the point (30, 200) gives 200 along and 30 across and counts; (60, 200) is too far aside, and
// (0, -5) lies behind the start.
bool GuideLayer::onAim(engine::Vec2 point) const {
    if (!m_aimed) return false;
    const engine::Vec2 v = point - m_aimFrom;
    const float along = v.x * m_aimDirection.x + v.y * m_aimDirection.y;
    const float across = v.x * m_aimDirection.y - v.y * m_aimDirection.x;
    return along > 0 && std::abs(across) <= kAimReach;
}

// The stencil is drawn in the clipping node's space, which lies on the layer's.
engine::Rect GuideLayer::boxRect() const {
    return m_clipping->nodeToParent().applyRect(m_box->boundingBox());
}

void GuideLayer::touchEnded(const engine::Touch& touch) {
    const engine::Vec2 point = convertToNodeSpace(touch.location);
    if (!boxRect().contains(point) && !onAim(point)) return;
    // The callback may drop the last other reference to this layer, and removeFromParent still
    // needs it afterwards.
    engine::RefPtr<GuideLayer> self(this);
    m_callback();
    removeFromParent();
}
