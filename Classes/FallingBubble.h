#pragma once

#include "BoardGeometry.h"
#include "engine/core/geometry.h"

class b2Body;
class b2World;
namespace engine {
class Node;
}

// A cut-off bubble falling into the cans: its picture stays where it was in
// the scene graph and follows a circle body whose user data is the picture.
class FallingBubble {
public:
    // Frame units in a metre of the physics world.
    static constexpr float kUnitsPerMetre = 160;
    // A bubble's circle at the bubble scale, in metres; the board is drawn
    // at the frame's width, 720 / W.
    static constexpr float kRadius = BoardGeometry::kRadius * (720 / BoardGeometry::kWidth) / kUnitsPerMetre;
    static constexpr float kBubbleScale = BoardGeometry::kBubbleScale;
    static constexpr unsigned kCategory = 4;
    // What a falling bubble meets: the can floor, other falling bubbles, walls and dividers.
    static constexpr unsigned kCanFloorCategory = 2;
    static constexpr unsigned kWallCategory = 8;
    static constexpr unsigned kCollidesWith = kCanFloorCategory | kCategory | kWallCategory;

    // A body at a point of the frame, pushed by an impulse.
    static b2Body* create(b2World& world, engine::Node* picture, engine::Vec2 framePosition,
                          engine::Vec2 impulse);
    // Puts every picture on its body and shrinks each circle with its picture.
    // frame is the node whose space the world's metres measure (null: the world space).
    static void followBodies(b2World& world, const engine::Node* frame);
    // The picture a body carries, or null.
    static engine::Node* pictureOf(const b2Body& body);
    static int count(const b2World& world);
};
