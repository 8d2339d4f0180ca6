#pragma once

#include "engine/core/node.h"

namespace engine {

// The root of a screen; sized to the visible area.
class Scene : public Node {
public:
    static Scene* create();
    bool init();
    const char* typeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
