/*
 * Turns touches into a pressed state and clicks. On entering the stage a widget registers a
 * listener whose callbacks lead to the virtual touch methods: touchBegan claims a touch and
 * presses the widget, touchMoved keeps the pressed state in step with the finger, and touchEnded
 * releases it before running the click listeners. An enclosing scroll view narrows the area that
 * can be hit, turns swallowing off and calls off the click once it has moved.
 */
#include "engine/ui/widget.h"

#include "engine/core/director.h"
#include "engine/core/scene_dump.h"
#include "engine/ui/scroll_view.h"

namespace engine {

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Widget::hitTest(Vec2 point) const {
    // The bounding box is in the parent's space, so the point is converted there first; a widget
    // without a parent is never hit.
    if (!parent() || !boundingBox().contains(parent()->convertToNodeSpace(point))) return false;
    const ScrollView* scroll = enclosingScrollView();
    return !scroll || scroll->hitTest(point);
}

bool Widget::isShownInTree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->visible()) return false;
    }
    return true;
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* n = parent(); n; n = n->parent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(n)) return scroll;
    }
    return nullptr;
}

void Widget::onEnter() {
    Node::onEnter();
    // Entering again without a cleanup in between keeps the old listener, so no touch is handled
    // twice.
    if (!listener_) listen();
}

void Widget::cleanup() {
    Node::cleanup();
    // The dispatcher has dropped the listener; a later onEnter makes a new one.
    listener_.reset();
}

void Widget::listen() {
    listener_ = TouchListener::create();
    listener_->onBegan = [this](const Touch& t) {
        bool claimed = touchBegan(t);
        // Decided anew for each touch, since the widget may have changed its parent or its setting
        // since the last one.
        listener_->swallow = claimed && swallowTouches_ && !enclosingScrollView();
        return claimed;
    };
    listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { touchCancelled(t); };
    listener_->focusables = [this] { return focusBoxes(); };
    Director::instance().events().addTouchListener(listener_.get(), this);
}

// Only where a tap at its centre would reach it.
std::vector<Focusable> Widget::focusBoxes() const {
    if (!focusable() || !acceptsTouches() || !isShownInTree() || !parent()) return {};
    const Rect box = parent()->nodeToWorld().applyRect(boundingBox());
    if (!hitTest({box.midX(), box.midY()})) return {};
    return {{box, this}};
}

void Widget::dumpFields(DumpWriter& out) const {
    out.add("touchEnabled", touchEnabled_);
    out.add("pressed", pressed_);
}

bool Widget::touchBegan(const Touch& touch) {
    if (!acceptsTouches() || !isShownInTree() || !hitTest(touch.location)) return false;
    setPressed(true);
    return true;
}

void Widget::touchMoved(const Touch& touch) { setPressed(hitTest(touch.location) && !scrolledAway()); }

void Widget::touchEnded(const Touch& touch) {
    // Only called for touches that went down on the widget.
    bool click = acceptsTouches() && isShownInTree() && hitTest(touch.location) && !scrolledAway();
    setPressed(false);
    if (!click) return;
    // A listener may remove this widget; keep it alive through the calls.
    RefPtr<Widget> keep(this);
    // Looping over a copy lets a listener add another one; the new one first runs at the next
    // click.
    auto listeners = clickListeners_;
    for (auto& listener : listeners) listener(this);
}

void Widget::touchCancelled(const Touch&) { setPressed(false); }

void Widget::setPressed(bool on) {
    // touchMoved calls this on every move, so pressedChanged must run only on a real change.
    if (pressed_ == on) return;
    pressed_ = on;
    pressedChanged();
}

bool Widget::scrolledAway() const {
    const ScrollView* scroll = enclosingScrollView();
    return scroll && scroll->movedSinceTouchDown();
}

}  // namespace engine
