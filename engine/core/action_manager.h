#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/action.h"

namespace engine {

class Node;

// Runs the actions of every node, in the order they were started. An action
// started during a frame takes its first step in the next frame.
class ActionManager {
public:
    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeByTag(int tag, Node* target);
    void removeAll(Node* target);
    Action* byTag(int tag, const Node* target) const;
    std::size_t count(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool paused;
        bool fresh = true;
        bool dead = false;
    };
    using Entries = std::list<Entry>;

    // Takes a live entry out of both indexes; while a frame runs it stays in
    // the list, marked dead, and the sweep after the frame drops it.
    RefPtr<Action> retire(Entries::iterator entry);
    void sweep();

    // Arrival order; a list so that entries keep their place while a frame
    // walks it and callbacks add or remove others.
    Entries entries_;
    // Both indexes hold live entries only; each node's entries in arrival order.
    std::unordered_map<const Action*, Entries::iterator> byAction_;
    std::unordered_map<const Node*, std::vector<Entries::iterator>> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
