#pragma once

#include "engine/core/node.h"
#include "engine/core/weak_callback.h"

namespace engine {
class ClippingNode;
class Sprite;
struct Touch;
}  // namespace engine

// The invisible layer of a tutorial step: it swallows every touch and lets
// through only a tap inside its box, which calls the step's follow-up and
// takes the layer away.
class GuideLayer : public engine::Node {
public:
    static GuideLayer* create();
    bool init();

    // The box becomes 100 x 200 around point; direction is not used.
    void setBoxPosition(engine::Vec2 point, int direction);
    void setCallFunc(engine::WeakCallback<> callback);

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

    engine::ClippingNode* m_clipping = nullptr;
    engine::Sprite* m_box = nullptr;
    engine::WeakCallback<> m_callback;
};
