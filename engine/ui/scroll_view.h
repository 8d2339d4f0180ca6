#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A clipped view of a larger inner container, dragged to scroll, with inertia
// after release. Content position is the inner container's position: y runs
// from (view height - inner height), the top of the content, to 0, the bottom.
class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal };

    static ScrollView* create(Size viewSize);
    bool init(Size viewSize);
    const char* typeName() const override { return "ScrollView"; }

    // Children added through a ScrollView pointer go into the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, const std::string& name);
    Node* innerContainer() const { return inner_; }

    Size innerSize() const { return inner_->contentSize(); }
    // Never smaller than the view; keeps the top of the content where it was.
    void setInnerSize(Size size);
    Vec2 contentPosition() const { return inner_->position(); }
    // Clamped to the bounds.
    void setContentPosition(Vec2 position);
    void setContentSize(Size viewSize) override;

    // 0 shows the top of the content, 100 the bottom.
    void jumpToPercentVertical(float percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void scrollToPercentVertical(float percent, float seconds);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    // Lets a drag pull the content past its bounds; it springs back on release.
    bool bounceEnabled() const { return bounce_; }
    void setBounceEnabled(bool on) { bounce_ = on; }

    // A finger is down on the view and has moved it.
    bool isDragging() const { return tracking_ && moved_; }
    // Furthest the current (or last) touch got from where it went down.
    float dragDistance() const { return dragDistance_; }
    // The current (or last) touch travelled far enough to be a drag, not a tap;
    // buttons inside the view then do not act on it.
    bool movedSinceTouchDown() const { return moved_; }
    // Inertia, a timed scroll or a spring-back is running.
    bool isMoving() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void dumpFields(DumpWriter& out) const override;

    static constexpr float kDragThreshold = 10;

protected:
    ScrollView() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void visitChildren(Renderer& renderer) override;

private:
    struct AutoScroll {
        bool active = false;
        float from = 0, to = 0;
        float elapsed = 0, duration = 0;
    };

    // Lowest content position on each axis; the highest is 0.
    Vec2 lowest() const;
    Vec2 clamped(Vec2 position) const;
    Vec2 alongAxes(Vec2 v) const;
    void release();
    void stopMotion();
    void dragBy(Vec2 delta);
    void stepAutoScroll(float dt);
    void stepInertia(float dt);
    void stepSpringBack(float dt);

    Node* inner_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;
    bool tracking_ = false;
    bool moved_ = false;
    float dragDistance_ = 0;
    Vec2 finger_;     // where the drag would put the content without edge resistance
    Vec2 frameDrag_;  // drag since the last update, for the release speed
    Vec2 velocity_;
    AutoScroll auto_;
};

}  // namespace engine
