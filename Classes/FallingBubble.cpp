/*
 * Ties a picture to a Box2D circle for the length of its fall. A body is created with the
 * picture's pointer as its user data; after that the physics moves the body, and followBodies
 * copies its position back to the picture and the picture's scale back to the circle.
 */
#include "FallingBubble.h"

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/node.h"

namespace {

constexpr float kFriction = 0;
constexpr float kRestitution = 0.5f;
constexpr float kDensity = 1;

engine::Vec2 frameToWorld(const engine::Node* frame, engine::Vec2 p) {
    return frame ? frame->convertToWorldSpace(p) : p;
}

void follow(b2Body& body, engine::Node& picture, const engine::Node* frame) {
    b2Vec2 metres = body.GetPosition();
    engine::Vec2 world = frameToWorld(
        frame, {metres.x * FallingBubble::kUnitsPerMetre, metres.y * FallingBubble::kUnitsPerMetre});
    // Metres become frame units, then world space, then the parent's space: 2 m is 320 frame
    // units. The parent must exist, which followBodies checks first.
    picture.setPosition(picture.parent()->convertToNodeSpace(world));
    // A picture at half of kBubbleScale gets half of kRadius. Only the shape changes; the body
    // keeps the mass it got at creation.
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (fixture->GetType() == b2Shape::e_circle)
            fixture->GetShape()->m_radius =
                FallingBubble::kRadius * picture.scaleX() / FallingBubble::kBubbleScale;
}

}  // namespace

b2Body* FallingBubble::create(b2World& world, engine::Node* picture, engine::Vec2 framePosition,
                              engine::Vec2 impulse) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(framePosition.x / kUnitsPerMetre, framePosition.y / kUnitsPerMetre);
    def.allowSleep = false;
    def.fixedRotation = true;
    // A bare pointer that holds no reference to the picture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(picture);
    b2Body* body = world.CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = kFriction;
    fixture.restitution = kRestitution;
    fixture.density = kDensity;
    fixture.filter.categoryBits = kCategory;
    fixture.filter.maskBits = kCollidesWith;
    body->CreateFixture(&fixture);

    // Comes after CreateFixture, which sets the mass from density and area; the speed gained is
    // impulse divided by that mass.
    body->ApplyLinearImpulse({impulse.x, impulse.y}, body->GetWorldCenter(), true);
    return body;
}

void FallingBubble::followBodies(b2World& world, const engine::Node* frame) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody) continue;
        engine::Node* picture = pictureOf(*body);
        // A picture that has just landed has left its parent; its body goes next frame.
        if (picture && picture->parent()) follow(*body, *picture, frame);
    }
}

engine::Node* FallingBubble::pictureOf(const b2Body& body) {
    return reinterpret_cast<engine::Node*>(const_cast<b2Body&>(body).GetUserData().pointer);
}

// A landed bubble still counts until its body is destroyed, even though its picture has already
// gone.
int FallingBubble::count(const b2World& world) {
    int n = 0;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody) ++n;
    return n;
}
