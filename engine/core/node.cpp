/*
 * Keeps a tree of nodes in which each parent holds one reference to every child, and carries stage
 * entry, exit, teardown and drawing down that tree. Adding a child to a running parent enters its
 * subtree at once; removing one runs its exit, then the optional cleanup, and only then unlinks
 * and releases it. Actions, timers and input listeners live in the Director's managers under the
 * node's address, so the node pauses, resumes and drops them there. Sorting and world transforms
 * are lazy: changes set dirty flags, and the next reader does the work.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Arrival stamps give equal-z children a stable draw order.
unsigned g_nextArrival = 0;

// A node leaves the stage: its exit callback first, then onExit (which
// recurses into the children).
void leaveStage(Node* node) {
    if (node->onExitCallback) {
        auto callback = node->onExitCallback;  // the callback may clear itself
        callback();
    }
    node->onExit();
}

// Children snapshot that keeps every child alive while callbacks run.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& nodes) { return {nodes.begin(), nodes.end()}; }

}  // namespace

Node* Node::create() {
    // The constructor is protected, so makeObject<Node> cannot reach it.
    auto* node = new Node();
    node->init();
    node->releaseLater();
    return node;
}

Node::~Node() {
    // Nothing may keep pointing at a node that is gone.
    Director& director = Director::instance();
    director.actions().removeAll(this);
    director.scheduler().unscheduleAll(this);
    // onExit leaves the node paused in the scheduler. Undo that too, since a later node may be
    // allocated at the same address.
    director.scheduler().resumeTarget(this);
    director.events().removeListenersFor(this);
    std::vector<Node*> children;
    // Take the list first, so code run by the releases below finds no children here. A child that
    // someone else retains lives on, hence its parent pointer is cleared.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- geometry ---

void Node::setPosition(Vec2 p) {
    // An unchanged value returns early and keeps the cached world transforms of the whole subtree;
    // the other geometry setters do the same.
    if (p == position_) return;
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    if (a == anchor_) return;
    anchor_ = a;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    if (s == contentSize_) return;
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    if (parent_) {
        // Like a re-add: among equal z the reordered child now comes last.
        arrival_ = ++g_nextArrival;
        parent_->childrenDirty_ = true;
    }
}

void Node::markTransformDirty() {
    // A dirty node has only dirty descendants (a clean world transform needs
    // clean ancestors), so the walk can stop at the first dirty node.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Node* child : children_) child->markTransformDirty();
}

// --- tree ---

void Node::addChild(Node* child) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, child->z_);
}

void Node::addChild(Node* child, int z) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child '%s' already has a parent", child->name_.c_str());
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    // This is the tree's own reference; it keeps the child alive after the release pool drops the
    // creation reference. removeChild, removeAllChildren or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = ++g_nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    child->worldDirty_ = false;  // force the walk below into the subtree
    child->markTransformDirty();
    // Entering comes last, so onEnter already sees the parent, the z-order and a fresh world
    // transform.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    // Set before adding, because addChild may call onEnter, which can then read the tag. The name
    // overload does likewise.
    if (child) child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    RefPtr<Node> keep(child);  // exit callbacks may drop other references
    // The child exits while still linked, so its callbacks can reach the parent and the scene.
    if (child->running_) leaveStage(child);
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    // A callback may have removed the child itself. Then the tree's reference is already given
    // back, and going on would release it twice.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->worldDirty_ = false;
    child->markTransformDirty();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = childByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> children;
    // With the list emptied first, a callback that removes one of these children finds nothing and
    // returns, so none is released twice. Children added by callbacks go into the new list and
    // stay.
    children.swap(children_);
    childrenDirty_ = false;
    for (Node* child : children) {
        if (child->running_) leaveStage(child);
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->worldDirty_ = false;
        child->markTransformDirty();
    }
    // Released only after every callback has run, so an exiting child can still touch its
    // siblings.
    for (Node* child : children) child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

const std::vector<Node*>& Node::children() {
    sortChildren();
    return children_;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    // std::sort is not stable, so the arrival stamp settles equal z. Children with (z, arrival) of
    // (0, 5), (-1, 7) and (0, 6) end up with arrivals 7, 5, 6.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::childByTag(int tag) const {
    // Searches the list as it stands, without sorting. When several children share a tag, the
    // winner can therefore change after a sort. Nodes start with tag -1, so looking for -1 finds
    // the first untagged child.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    // Sorting first makes the draw order decide which of several equal names is found.
    sortChildren();
    for (Node* child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

Scene* Node::scene() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost ancestor is not a Scene, as in a subtree not yet attached to one.
    return dynamic_cast<Scene*>(root);
}

// --- transforms ---

Affine Node::nodeToParent() const {
    // Scale, then rotate clockwise (y up), then put the anchor on the position.
    float rad = degToRad(rotation_);
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine t;
    t.a = scaleX_ * cs;
    t.b = -scaleX_ * sn;
    t.c = scaleY_ * sn;
    t.d = scaleY_ * cs;
    // The anchor is a fraction of the content size. For size 100x50, anchor (0.5, 0.5), scale 2,
    // no rotation and position (200, 100), the anchor point is (50, 25) and the translation (100,
    // 50), so the anchor lands on 200, 100.
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorld() const {
    if (worldDirty_) {
        // The recursion refreshes every dirty ancestor before this node turns clean, which keeps
        // the rule markTransformDirty relies on to stop early.
        world_ = parent_ ? parent_->nodeToWorld() * nodeToParent() : nodeToParent();
        worldDirty_ = false;
    }
    return world_;
}

// The position is already in the parent's space, so the node's own scale, rotation and anchor play
// no part.
Vec2 Node::worldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

Rect Node::boundingBox() const {
    return nodeToParent().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    if (action->target()) {
        // An action object runs on one node at a time; run a fresh copy.
        log("Node::runAction: action already running; running a copy");
        Action* copy = action->clone();
        if (!copy) return nullptr;
        // The tag is carried over so that lookups and stops by tag find the copy. The caller must
        // keep the returned pointer: stopAction with the original would not stop the copy.
        copy->setTag(action->tag());
        action = copy;
    }
    Director& director = Director::instance();
    // Off the stage the action is added paused and waits for onEnter, which resumes the node.
    bool paused = !running_ || director.scheduler().isTargetPaused(this);
    director.actions().add(action, this, paused);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().actions().remove(action);
}

void Node::stopActionByTag(int tag) { Director::instance().actions().removeByTag(tag, this); }

void Node::stopAllActions() { Director::instance().actions().removeAll(this); }

Action* Node::actionByTag(int tag) const { return Director::instance().actions().byTag(tag, this); }

std::size_t Node::runningActionCount() const { return Director::instance().actions().count(this); }

// --- scheduling ---

void Node::scheduleUpdate(int priority) {
    Scheduler& s = Director::instance().scheduler();
    s.scheduleUpdate(this, priority);
    // Same rule for timers: what is scheduled before the node enters stays paused until onEnter
    // resumes it.
    if (!running_) s.pauseTarget(this);
}

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::schedule(TimerFn fn, float interval, const std::string& key) {
    Scheduler& s = Director::instance().scheduler();
    s.schedule(this, key, std::move(fn), interval, -1, 0);
    if (!running_) s.pauseTarget(this);
}

void Node::scheduleOnce(TimerFn fn, float delay, const std::string& key) {
    Scheduler& s = Director::instance().scheduler();
    s.schedule(this, key, std::move(fn), 0, 0, delay);
    if (!running_) s.pauseTarget(this);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() { Director::instance().scheduler().unscheduleAll(this); }

void Node::pause() {
    Director& director = Director::instance();
    director.scheduler().pauseTarget(this);
    director.actions().pauseTarget(this);
}

void Node::resume() {
    Director& director = Director::instance();
    director.scheduler().resumeTarget(this);
    director.actions().resumeTarget(this);
}

// --- life cycle ---

void Node::onEnter() {
    RefPtr<Node> keep(this);
    running_ = true;
    // This also lifts a pause() made before entering.
    resume();
    // An earlier sibling's onEnter may remove a child or add one. The parent test skips the
    // removed ones, and the running test skips those that have already entered.
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    RefPtr<Node> keep(this);
    pause();
    // Cleared before the children leave, so a child added by one of their callbacks does not enter
    // a node that is on its way out.
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_) leaveStage(child.get());
}

void Node::cleanup() {
    RefPtr<Node> keep(this);
    // Removal without cleanup skips all this: the actions and timers stay paused from onExit and
    // continue if the node is added to a running parent again.
    stopAllActions();
    unscheduleAll();
    Director::instance().events().removeListenersFor(this);
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->cleanup();
}

// --- drawing ---

void Node::visit(Renderer& renderer, uint8_t parentOpacity) {
    if (!visible_) return;
    // Adding 127 rounds to the nearest value: 100 under 130 gives 13127 / 255 = 51, where plain
    // division would give 50. A factor of 255 changes nothing.
    displayedOpacity_ = static_cast<uint8_t>((opacity_ * parentOpacity + 127) / 255);
    // visitChildren splits the list at z 0 and needs it sorted.
    sortChildren();
    visitChildren(renderer);
}

void Node::visitChildren(Renderer& renderer) {
    // Children below zero, the node itself, then the rest.
    uint8_t passOn = cascadeOpacity_ ? displayedOpacity_ : 255;
    std::size_t i = 0;
    // Stops at the first child with z of 0 or more, and the second loop goes on from there. With z
    // of -1, 0 and 2, the order is -1, the node itself, 0, 2. Without cascading, the children get
    // 255 and so ignore this node's opacity and that of its ancestors.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, passOn);
    draw(renderer);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, passOn);
}

}  // namespace engine
