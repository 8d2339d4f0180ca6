#pragma once

#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class Node;

// The single touch, in design space.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

// A button a keyboard can reach: its box in design space and what it is.
struct Focusable {
    Rect box;
    const Object* target;
};

// A one-touch listener. The listener whose onBegan returns true owns the touch
// and gets its moves and end; a swallowing owner hides the touch from the
// listeners under it.
class TouchListener : public Object {
public:
    static TouchListener* create();
    bool init() { return true; }
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
    bool enabled = true;
    // The buttons it answers, so a keyboard can reach them; null for a
    // listener without buttons.
    std::function<std::vector<Focusable>()> focusables;
    // It takes every touch: nothing under it can be reached.
    bool modal = false;
};

enum class Key { Back, Menu, Other };

class KeyListener : public Object {
public:
    static KeyListener* create();
    bool init() { return true; }
    std::function<void(Key)> onPressed;
    std::function<void(Key)> onReleased;
};

// Dispatches input to listeners attached to nodes, the node drawn on top first.
// A listener only hears while its node is on the running scene, and goes away
// when its node is cleaned up.
class EventDispatcher {
public:
    void addTouchListener(TouchListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, Node* node);
    void removeListener(Object* listener);
    void removeListenersFor(Node* node);
    void removeAll();

    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled();
    void keyPressed(Key key);
    void keyReleased(Key key);

    // The buttons a keyboard can reach now, the top listener's first, down to
    // the first modal listener.
    std::vector<Focusable> focusables() const;
    // A modal listener hears now.
    bool hasModal() const;

    // While false (e.g. during a scene fade) input is dropped.
    void setEnabled(bool on) { enabled_ = on; }
    std::size_t listenerCount() const { return touch_.size() + keys_.size(); }

private:
    struct TouchEntry {
        RefPtr<TouchListener> listener;
        Node* node;
    };
    struct KeyEntry {
        RefPtr<KeyListener> listener;
        Node* node;
    };
    // Where a registered listener is: its node and its place in its list.
    struct Slot {
        const Node* node = nullptr;
        bool touch = true;
        std::list<TouchEntry>::iterator inTouch;
        std::list<KeyEntry>::iterator inKeys;
    };

    // Registered, and its node (if any) on the stage.
    bool hears(const Object* listener) const;
    void forget(const Object* listener, std::vector<RefPtr<Object>>& doomed);

    // Arrival order; lists keep every entry's place when others go.
    std::list<TouchEntry> touch_;
    std::list<KeyEntry> keys_;
    std::unordered_map<const Object*, Slot> registered_;
    // Each node's listeners: most nodes have none, and tearing one down must
    // not walk every listener.
    std::unordered_map<const Node*, std::vector<const Object*>> perNode_;
    std::vector<RefPtr<TouchListener>> owners_;  // listeners that claimed the current touch
    Touch current_;
    bool enabled_ = true;
};

}  // namespace engine
