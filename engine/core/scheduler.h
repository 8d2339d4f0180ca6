#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
        bool dead = false;
        bool fresh = true;
    };
    // Priority, then arrival.
    using UpdateKey = std::pair<int, unsigned>;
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
    using Timers = std::list<Timer>;

    // Take an entry out of its node's index; while a frame runs it stays in
    // place, marked dead, until the sweep after the frame.
    void retireUpdate(std::map<UpdateKey, Update>::iterator entry);
    TimerFn retireTimer(Timers::iterator entry);
    // Null when the node has no live timer under the key.
    const Timers::iterator* findTimer(const Node* node, const std::string& key) const;
    void fireTimer(Timers::iterator entry, float dt);
    void sweep();

    // Ordered containers keep every entry's place while a frame walks them
    // and callbacks add or remove others.
    std::map<UpdateKey, Update> updates_;
    Timers timers_;
    // Live entries only, by node; a node's timers in arrival order.
    std::unordered_map<const Node*, UpdateKey> updateOf_;
    std::unordered_map<const Node*, std::vector<Timers::iterator>> timersOf_;
    std::unordered_set<const Node*> paused_;
    unsigned nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
