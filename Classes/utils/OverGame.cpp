/*
 * Positions a node first, then adds it beside the game frame.
 */
#include "utils/OverGame.h"

#include "engine/core/director.h"
#include "engine/core/node.h"

void showOverGame(engine::Node& frame, engine::Node* node, int z) {
    // A null node is ignored too.
    if (!node || !frame.parent()) return;
    node->setPosition(engine::Director::instance().visibleOrigin());
    frame.parent()->addChild(node, z);
}
