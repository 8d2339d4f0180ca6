#pragma once

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {

// A filled rectangle over its content size; the colour's alpha becomes the
// node's opacity.
class ColorLayer : public Node {
public:
    // Sized to the visible area.
    static ColorLayer* create(Color4 color);
    static ColorLayer* create(Color4 color, float width, float height);
    bool init(Color4 color);
    bool init(Color4 color, float width, float height);

    const char* typeName() const override { return "ColorLayer"; }
    void draw(Renderer& renderer) override;

protected:
    ColorLayer() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);
};

}  // namespace engine
