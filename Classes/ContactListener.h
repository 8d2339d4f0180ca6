#pragma once

#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "CanPoints.h"
#include "engine/core/node.h"

class FunnyNumber;
class b2Body;
class b2World;

// Watches the physics world for falling bubbles that reach the floor of the
// cans. Bodies are only queued inside the step; the game frame destroys them
// once the step has returned.
class ContactListener : public engine::Node, public b2ContactListener {
public:
    static ContactListener* create();
    bool init() { return true; }

    void BeginContact(b2Contact* contact) override;
    // A bubble's body touched the can floor.
    void bubbleClear(b2Body* bubble, b2Body* floor);
    // Destroys every queued body and empties the queue.
    void destoryBodys(b2World* world);
    void setScoreFunnyNumber(FunnyNumber* scoreNumber) { m_scoreNumber = scoreNumber; }
    // The node whose space the world's metres measure; the cans' flashes and points show on it.
    void setFrame(engine::Node* frame) { m_frame = frame; }

protected:
    ContactListener() = default;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    std::vector<b2Body*> m_bodiesToDestroy;
    FunnyNumber* m_scoreNumber = nullptr;
    engine::Node* m_frame = nullptr;
    CanPoints m_canPoints;
};
