#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and timers of nodes. One frame runs, in this order:
// the per-frame updates (by priority, then arrival), then the timers (in
// arrival order). Entries added during a frame first run in the next one;
// entries removed during a frame do not run again.
class Scheduler {
public:
    using TimerFn = std::function<void(float)>;

    void scheduleUpdate(Node* node, int priority);
    void unscheduleUpdate(Node* node);
    // repeat < 0: forever; 0: once. interval 0: every frame.
    void schedule(Node* node, const std::string& key, TimerFn fn, float interval, int repeat, float delay);
    void unschedule(Node* node, const std::string& key);
    bool isScheduled(const Node* node, const std::string& key) const;
    void unscheduleAll(Node* node);
    void pauseTarget(Node* node);
    void resumeTarget(Node* node);
    bool isTargetPaused(const Node* node) const;

    void update(float dt);
    void clear();

private:
    struct Update {
        Node* node;
        int priority;
        unsigned order;
        bool dead = false;
        bool fresh = true;
    };
    struct Timer {
        Node* node;
        std::string key;
        TimerFn fn;
        double interval;
        int repeatsLeft;  // < 0 forever
        double delay;
        double elapsed = 0;
        bool started = false;
        bool dead = false;
        bool fresh = true;
    };
    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    std::vector<Node*> paused_;
    unsigned nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
