#pragma once

#include <memory>

#include "engine/core/node.h"

class b2World;
namespace engine {
class Scene;
}

namespace desktop {

// A scene holding just the board of one level and the physics world it drops
// bubbles into, so the driver can look at a level before there is a game frame.
class BoardLayer : public engine::Node {
public:
    // The scene is there even when the level cannot be read; it then holds no board.
    static engine::Scene* createScene(int level);
    bool init(int level);
    ~BoardLayer() override;

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    BoardLayer();

    std::unique_ptr<b2World> world_;
};

}  // namespace desktop
