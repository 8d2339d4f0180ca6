/*
 * Adds a script command that looks through the running scene for a node by name or picture and
 * taps its middle. The tap goes to the Director's event dispatcher as a begin and an end, with one
 * frame run between them.
 */
#include "platform/desktop/touch_command.h"

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "platform/desktop/driver.h"

namespace desktop {
namespace {

// Depth-first in draw order; a hidden node hides its subtree.
engine::Node* findShown(engine::Node* node, const std::string& what) {
    if (!node->visible()) return nullptr;
    // A parent is tested before its children, so it wins over a child that matches too.
    if (node->name() == what || node->resourceName() == what) return node;
    for (engine::Node* child : node->children())
        if (engine::Node* found = findShown(child, what)) return found;
    return nullptr;
}

}  // namespace

void addTouchCommand(Driver& driver) {
    driver.addCommand("touch",
                      {"WHAT", 1, 1, true, [&driver](CommandArgs& args) {
                           engine::Node* scene = engine::Director::instance().runningScene();
                           engine::Node* node = scene ? findShown(scene, args[0]) : nullptr;
                           if (!node)
                               return args.fail("no shown node is called or shows \"" + args[0] + "\"");
                           engine::Size size = node->contentSize();
                           // Worked out once, in world coordinates: the frame below may move or
                           // remove the node, which is not used again. A node of 80 by 40 is
                           // touched at its own (40, 20).
                           engine::Vec2 middle = node->convertToWorldSpace({size.width / 2, size.height / 2});
                           engine::EventDispatcher& events = engine::Director::instance().events();
                           events.touchBegan(middle);
                           driver.runFrames(1);
                           events.touchEnded(middle);
                           return true;
                       }});
}

}  // namespace desktop
