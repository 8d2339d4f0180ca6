#pragma once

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
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
