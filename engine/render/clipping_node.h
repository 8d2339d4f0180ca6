#pragma once

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {

// Shows its children only where its stencil is drawn (alpha above the
// threshold), or only outside it when inverted. The stencil is not a child:
// it is drawn in this node's space and shares its life on stage. Without a
// stencil the children are drawn unclipped.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    bool init(Node* stencil);

    const char* typeName() const override { return "ClippingNode"; }
    Node* stencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    bool inverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);
    void visitChildren(Renderer& renderer) override;

private:
    bool ownsStencil() const;
    void visitStencil(Renderer& renderer);

    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 0;
};

}  // namespace engine
