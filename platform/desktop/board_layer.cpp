/*
 * Builds a scene around one node that owns the physics world and is parent to the board.
 */
#include "platform/desktop/board_layer.h"

#include <box2d/box2d.h>

#include "GameZone.h"
#include "engine/core/scene.h"

namespace desktop {

engine::Scene* BoardLayer::createScene(int level) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::makeObject<BoardLayer>(level));
    return scene;
}

BoardLayer::BoardLayer() = default;

// Defined here because deleting the world through unique_ptr needs the full b2World type.
BoardLayer::~BoardLayer() = default;

bool BoardLayer::init(int level) {
    world_ = std::make_unique<b2World>(b2Vec2(0, -10));
    if (GameZone* board = GameZone::create(Mode_Survival, level, world_.get())) addChild(board);
    return true;
}

}  // namespace desktop
