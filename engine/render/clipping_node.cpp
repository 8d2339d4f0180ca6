/*
 * Draws a node's children through the shape of another node, the stencil. A stencil without a
 * parent is owned here: it receives enter, exit and cleanup from this node and is drawn in its
 * space.
 */
#include "engine/render/clipping_node.h"

#include "engine/core/renderer.h"
#include "engine/render/transformed_renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return makeObject<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // The old stencil leaves before the pointer changes and the new one enters after, so a running
    // node keeps their calls paired.
    if (ownsStencil() && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (ownsStencil() && isRunning()) stencil_->onEnter();
}

// A stencil that sits elsewhere in the tree lives the life of its own parent.
bool ClippingNode::ownsStencil() const { return stencil_ && !stencil_->parent(); }

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencil()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // Reverses the order of onEnter: the stencil leaves before this node does.
    if (ownsStencil()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencil()) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visitChildren(Renderer& renderer) {
    if (!stencil_) {
        Node::visitChildren(renderer);
        return;
    }
    // What is drawn before beginClipped forms the mask; the children after it are clipped until
    // endClip.
    renderer.beginStencil();
    visitStencil(renderer);
    renderer.beginClipped(inverted_, alphaThreshold_);
    Node::visitChildren(renderer);
    renderer.endClip();
}

void ClippingNode::visitStencil(Renderer& renderer) {
    // The mask's shape should not fade with this node.
    if (!ownsStencil()) {
        stencil_->visit(renderer, 255);
        return;
    }
    // Without a parent the stencil has nothing else to place it, so this node's world transform is
    // applied around its visit.
    TransformedRenderer inClipSpace(renderer, nodeToWorld());
    stencil_->visit(inClipSpace, 255);
}

}  // namespace engine
