#pragma once

#include <functional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/node.h"

namespace engine {

class ScrollView;

// A node that takes touches: a click is a touch that goes down and comes up on
// the widget. Swallows the touches it takes, except inside a scroll view,
// which needs to see them to scroll.
class Widget : public Node {
public:
    using ClickListener = std::function<void(Widget*)>;

    bool init();
    const char* typeName() const override { return "Widget"; }

    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool swallowTouches() const { return swallowTouches_; }
    void setSwallowTouches(bool on) { swallowTouches_ = on; }
    void addClickListener(ClickListener listener) { clickListeners_.push_back(std::move(listener)); }
    bool isPressed() const { return pressed_; }

    // Whether a design-space point lies on the widget and inside the scroll
    // views around it.
    virtual bool hitTest(Vec2 point) const;
    // It and every ancestor visible.
    bool isShownInTree() const;
    // The nearest scroll view among the ancestors, or null.
    ScrollView* enclosingScrollView() const;

    void onEnter() override;
    void cleanup() override;
    void dumpFields(DumpWriter& out) const override;

protected:
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);
    Widget() = default;

    // Claims the touch when it lands on a shown, touchable widget.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    virtual bool acceptsTouches() const { return touchEnabled_; }
    // A keyboard may reach it (a button, not a panel or a scroll view).
    virtual bool focusable() const { return false; }
    // Pressed look on or off (Button).
    virtual void pressedChanged() {}

private:
    void listen();
    std::vector<Focusable> focusBoxes() const;
    void setPressed(bool on);
    bool scrolledAway() const;

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool pressed_ = false;
    RefPtr<TouchListener> listener_;
    std::vector<ClickListener> clickListeners_;
};

}  // namespace engine
