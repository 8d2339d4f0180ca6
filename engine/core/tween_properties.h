#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

class Node;

// The node properties a PropertyTween runs. begin() reads the node as the
// tween starts; apply() puts the value for the progress t on it.
namespace tween {

// Moves by an offset. Whatever else moved the node since the last step moves
// the path too, so several moves running on one node add up.
struct Offset {
    using Value = Vec2;
    Offset() = default;
    explicit Offset(Vec2 delta) : delta(delta) {}
    void begin(const Node& node);
    void apply(Node& node, float t);

    Vec2 delta;
    Vec2 start;
    Vec2 previous;
};

// Moves to a point: the offset is fixed when the tween starts.
struct Point : Offset {
    Point() = default;
    explicit Point(Vec2 to) : to(to) {}
    void begin(const Node& node);

    Vec2 to;
};

struct Scale {
    using Value = float;
    Scale() = default;
    explicit Scale(float scale) : Scale(scale, scale) {}
    Scale(float sx, float sy) : endX(sx), endY(sy) {}
    void begin(const Node& node);
    void apply(Node& node, float t) const;

    float startX = 1, startY = 1;
    float endX = 1, endY = 1;
};

// Multiplies the scale at the start by the factors.
struct ScaleFactor : Scale {
    ScaleFactor() = default;
    explicit ScaleFactor(float factor) : ScaleFactor(factor, factor) {}
    ScaleFactor(float fx, float fy) : factorX(fx), factorY(fy) {}
    void begin(const Node& node);

    float factorX = 1, factorY = 1;
};

// Turns to an angle (degrees, clockwise) the short way round.
struct Angle {
    using Value = float;
    Angle() = default;
    explicit Angle(float degrees) : to(degrees) {}
    void begin(const Node& node);
    void apply(Node& node, float t) const;

    float to = 0;
    float start = 0;
    float diff = 0;
};

// Turns by an angle (degrees, clockwise).
struct Turn {
    using Value = float;
    Turn() = default;
    explicit Turn(float degrees) : delta(degrees) {}
    void begin(const Node& node);
    void apply(Node& node, float t) const;

    float delta = 0;
    float start = 0;
};

// Opacity from its value at the start.
struct Opacity {
    using Value = uint8_t;
    Opacity() = default;
    explicit Opacity(uint8_t opacity) : to(opacity) {}
    void begin(const Node& node);
    void apply(Node& node, float t) const;

    uint8_t to = 255;
    uint8_t from = 255;
};

// Colour from its value at the start.
struct Tint {
    using Value = Color3;
    Tint() = default;
    explicit Tint(Color3 color) : to(color) {}
    void begin(const Node& node);
    void apply(Node& node, float t) const;

    Color3 to;
    Color3 from;
};

}  // namespace tween
}  // namespace engine
