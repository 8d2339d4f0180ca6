#pragma once

#include "engine/core/node.h"
#include "engine/core/weak_callback.h"

namespace engine {
class ClippingNode;
class Sprite;
struct Touch;
}  // namespace engine

// The invisible layer of a tutorial step: it swallows every touch and lets
// through only a touch that ends inside its box (or, for a shot, on its aim),
// which calls the step's follow-up and takes the layer away.
class GuideLayer : public engine::Node {
public:
    static GuideLayer* create();
    bool init();

    // The box becomes 100 x 200 around point; direction is not used.
    void setBoxPosition(engine::Vec2 point, int direction);
    void setCallFunc(engine::WeakCallback<> callback);
    // A shot step: a drag lifted anywhere along the line from `from` through `through` counts as a tap.
    void setAim(engine::Vec2 from, engine::Vec2 through);

    const char* typeName() const override { return "GuideLayer"; }
    const engine::Sprite* box() const { return m_box; }
    // The box's rectangle in the layer's space.
    engine::Rect boxRect() const;

protected:
    GuideLayer() = default;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    void touchEnded(const engine::Touch& touch);
    bool onAim(engine::Vec2 point) const;

    engine::ClippingNode* m_clipping = nullptr;
    engine::Sprite* m_box = nullptr;
    engine::WeakCallback<> m_callback;
    bool m_aimed = false;
    engine::Vec2 m_aimFrom;
    engine::Vec2 m_aimDirection;
};
