#pragma once

#include "engine/core/object.h"

namespace engine {

class Node;

// Base of every action. Time is handed in by step(); an action uses what it
// needs and gives back the rest, so a sequence passes a frame's remainder on.
class Action : public Object {
public:
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* target() const { return target_; }

    // Binds to the node and resets progress; called again on every repeat.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds; returns the unused part of dt (0 while not done).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Total duration; instant actions 0, endless ones a negative number.
    virtual float duration() const = 0;
    // A fresh, unstarted copy (what repeats and sequences replay).
    virtual Action* clone() const = 0;
    virtual void stop() { target_ = nullptr; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

// Times are compared with this tolerance so that N frames of 1/60 s add up
// to exactly N/60 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
