#include "engine/core/scene.h"

#include "engine/core/director.h"

namespace engine {

Scene* Scene::create() {
    // The constructor is protected, so makeObject<Scene> cannot reach it.
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->releaseLater();
    return scene;
}

bool Scene::init() {
    // Bottom-left corner at the visible origin, covering the visible area.
    Director& director = Director::instance();
    setAnchorPoint({0, 0});
    setPosition(director.visibleOrigin());
    setContentSize(director.visibleSize());
    return true;
}

}  // namespace engine
