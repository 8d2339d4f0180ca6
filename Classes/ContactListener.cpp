#include "ContactListener.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "BoardEffects.h"
#include "BoardScore.h"
#include "FallingBubble.h"
#include "utils/Sound.h"

ContactListener* ContactListener::create() { return engine::makeObject<ContactListener>(); }

void ContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->GetFilterData().categoryBits == FallingBubble::kCanFloorCategory)
        bubbleClear(b->GetBody(), a->GetBody());
    else if (b->GetFilterData().categoryBits == FallingBubble::kCanFloorCategory)
        bubbleClear(a->GetBody(), b->GetBody());
}

void ContactListener::bubbleClear(b2Body* bubble, b2Body* /*floor*/) {
    // A second touch within the step finds the picture already gone.
    if (std::find(m_bodiesToDestroy.begin(), m_bodiesToDestroy.end(), bubble) != m_bodiesToDestroy.end())
        return;
    m_bodiesToDestroy.push_back(bubble);
    engine::Node* picture = FallingBubble::pictureOf(*bubble);
    if (!picture || !picture->parent()) return;
    // Pictures hang from the board, the cannon layer or the frame itself (a loaded
    // bomb): the body says where the bubble is in the frame's space.
    const float x = bubble->GetPosition().x * FallingBubble::kUnitsPerMetre;
    if (m_frame) {
        const int can = static_cast<int>(x / 120 + 1);
        BoardEffects::canFlash(m_frame, can);
        m_canPoints.landed(m_frame, can, picture->tag(), x);
    }
    playStoredSound("music/lighting.mp3", true);
    BoardScore::countUp(m_scoreNumber, picture->tag());
    picture->removeFromParent();
}

void ContactListener::destoryBodys(b2World* world) {
    // A body that touched the floor twice within one step is queued twice; it dies once.
    std::sort(m_bodiesToDestroy.begin(), m_bodiesToDestroy.end());
    m_bodiesToDestroy.erase(std::unique(m_bodiesToDestroy.begin(), m_bodiesToDestroy.end()),
                            m_bodiesToDestroy.end());
    for (b2Body* body : m_bodiesToDestroy) world->DestroyBody(body);
    m_bodiesToDestroy.clear();
}
