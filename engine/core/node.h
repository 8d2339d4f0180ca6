#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class Action;
class Renderer;
class Scene;
struct DumpWriter;

// The scene-graph node. Children are retained by their parent and drawn in
// z-order (stable among equal z: the order they were added).
class Node : public Object {
public:
    static Node* create();
    bool init() { return true; }
    ~Node() override;

    // --- type and identity ---
    virtual const char* typeName() const { return "Node"; }
    // Picture behind the node for dumps: a frame name or a file path, or "".
    virtual std::string resourceName() const { return {}; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- geometry ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale; reads scaleX.
    float scale() const { return scaleX_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);

    // --- look ---
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    bool cascadeOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    int zOrder() const { return z_; }
    void setZOrder(int z);

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* parent() const { return parent_; }
    // Children in draw order (z, then arrival).
    const std::vector<Node*>& children();
    std::size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    // Depth-first search of the whole subtree.
    Node* findByName(const std::string& name);
    Scene* scene();

    // --- transforms ---
    // Parent space <- node space.
    Affine nodeToParent() const;
    // World (design space) <- node space; cached until something above changes.
    Affine nodeToWorld() const;
    Affine worldToNode() const { return nodeToWorld().inverse(); }
    Vec2 convertToWorldSpace(Vec2 p) const { return nodeToWorld().apply(p); }
    Vec2 convertToNodeSpace(Vec2 p) const { return worldToNode().apply(p); }
    Vec2 worldPosition() const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // --- scheduling ---
    using TimerFn = std::function<void(float)>;
    // update(dt) every frame; lower priority runs first, equal ones in arrival order.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Repeating timer under a key; interval 0 means every frame.
    void schedule(TimerFn fn, float interval, const std::string& key);
    void scheduleOnce(TimerFn fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    // Pause or resume this node's own timers, update and actions.
    void pause();
    void resume();
    virtual void update(float dt) {}

    // --- life cycle ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of the subtree; called on removal.
    virtual void cleanup();
    // Called when the node leaves the stage, before onExit, if set.
    std::function<void()> onExitCallback;

    // --- drawing ---
    void visit(Renderer& renderer, uint8_t parentOpacity);
    virtual void draw(Renderer& renderer) {}
    uint8_t displayedOpacity() const { return displayedOpacity_; }
    // Extra fields for scene dumps (widgets add their state).
    virtual void dumpFields(DumpWriter& out) const {}

protected:
    Node() = default;
    void markTransformDirty();
    virtual void visitChildren(Renderer& renderer);
    void sortChildren();

private:
    friend class Director;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3 color_;
    bool visible_ = true;
    int z_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenDirty_ = false;
    bool running_ = false;
    mutable bool worldDirty_ = true;
    mutable Affine world_;
};

}  // namespace engine
