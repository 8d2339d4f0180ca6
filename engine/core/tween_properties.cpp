/*
 * Interpolates node properties from a start captured by begin(), which therefore has to run before
 * the first apply(). Apart from moves, apply() recomputes from that start, so errors don't build
 * up and outside changes get overwritten. Moves carry state between steps instead.
 */
#include "engine/core/tween_properties.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine::tween {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(lerp(a, b, t));
    // A t outside 0..1 can overshoot the byte range, and casting such a float is undefined.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

void Offset::begin(const Node& node) { start = previous = node.position(); }

void Offset::apply(Node& node, float t) {
    Vec2 now = node.position();
    // With start 0 and delta 10, a node left at 5 but found at 8 shifts start to 3, so it ends at
    // 13.
    start += now - previous;
    Vec2 p = start + delta * t;
    node.setPosition(p);
    previous = p;
}

void Point::begin(const Node& node) {
    Offset::begin(node);
    delta = to - node.position();
}

void Scale::begin(const Node& node) {
    startX = node.scaleX();
    startY = node.scaleY();
}

void Scale::apply(Node& node, float t) const { node.setScale(lerp(startX, endX, t), lerp(startY, endY, t)); }

void ScaleFactor::begin(const Node& node) {
    Scale::begin(node);
    endX = startX * factorX;
    endY = startY * factorY;
}

void Angle::begin(const Node& node) {
    start = std::fmod(node.rotation(), 360.0f);
    diff = to - start;
    diff = std::fmod(diff, 360.0f);
    // From 350 to 10, diff is -340 and becomes 20, so the tween ends at 370.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
}

void Angle::apply(Node& node, float t) const { node.setRotation(start + diff * t); }

void Turn::begin(const Node& node) { start = node.rotation(); }

void Turn::apply(Node& node, float t) const { node.setRotation(start + delta * t); }

void Opacity::begin(const Node& node) { from = node.opacity(); }

void Opacity::apply(Node& node, float t) const { node.setOpacity(lerpByte(from, to, t)); }

void Tint::begin(const Node& node) { from = node.color(); }

void Tint::apply(Node& node, float t) const {
    node.setColor({lerpByte(from.r, to.r, t), lerpByte(from.g, to.g, t), lerpByte(from.b, to.b, t)});
}

}  // namespace engine::tween
