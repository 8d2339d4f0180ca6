#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* node, int priority) {
    if (!node) return;
    // A second call changes the priority: the old entry goes, a new one comes.
    unscheduleUpdate(node);
    Update entry{node, priority, nextOrder_++};
    entry.fresh = updating_;
    if (updating_) {
        updates_.push_back(entry);  // sorted in at the end of this frame
        return;
    }
    entry.fresh = false;
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const Update& a, const Update& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].node != node || updates_[i].dead) continue;
        if (updating_) {
            updates_[i].dead = true;
        } else {
            updates_.erase(updates_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void Scheduler::schedule(Node* node, const std::string& key, TimerFn fn, float interval, int repeat,
                         float delay) {
    if (!node || !fn) return;
    // Scheduling a key again replaces the timer, which starts over.
    unschedule(node, key);
    // Intervals shorter than this run every frame (and cannot spin the catch-up loop).
    constexpr float kMinInterval = 1e-4f;
    Timer timer{
        node, key, std::move(fn), interval < kMinInterval ? 0.0 : interval, repeat, std::max(0.0f, delay)};
    timer.started = timer.delay <= 0;
    timer.fresh = updating_;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.node != node || t.dead || t.key != key) continue;
        if (updating_) {
            t.dead = true;
        } else {
            // The callback may own references whose release reenters the scheduler.
            TimerFn doomed = std::move(t.fn);
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    for (const Timer& t : timers_)
        if (t.node == node && !t.dead && t.key == key) return true;
    return false;
}

void Scheduler::unscheduleAll(Node* node) {
    unscheduleUpdate(node);
    if (updating_) {
        for (Timer& t : timers_)
            if (t.node == node) t.dead = true;
        return;
    }
    std::vector<TimerFn> doomed;
    std::erase_if(timers_, [&](Timer& t) {
        if (t.node != node) return false;
        doomed.push_back(std::move(t.fn));
        return true;
    });
}

void Scheduler::pauseTarget(Node* node) {
    if (!node || isTargetPaused(node)) return;
    paused_.push_back(node);
}

void Scheduler::resumeTarget(Node* node) {
    auto it = std::find(paused_.begin(), paused_.end(), node);
    if (it != paused_.end()) paused_.erase(it);
}

bool Scheduler::isTargetPaused(const Node* node) const {
    return std::find(paused_.begin(), paused_.end(), node) != paused_.end();
}

void Scheduler::update(float dt) {
    updating_ = true;

    // 1. Per-frame updates, by priority then arrival. Entries added during the
    //    frame are skipped; removed ones are marked dead.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        const Update& u = updates_[i];
        if (u.dead || u.fresh || isTargetPaused(u.node)) continue;
        u.node->update(dt);
    }

    // 2. Timers, in arrival order.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        {
            Timer& t = timers_[i];
            if (t.dead || t.fresh || isTargetPaused(t.node)) continue;
            t.elapsed += dt;
        }
        // Fire as often as the time allows (a long frame may fire a repeating
        // timer more than once). The entry is looked up again after every call:
        // callbacks may add timers and so move the vector.
        bool first = true;
        while (i < timers_.size() && !timers_[i].dead) {
            Timer& t = timers_[i];
            double due;
            if (!t.started) {
                due = t.delay;
            } else if (t.interval > 0) {
                due = t.interval;
            } else {
                // Every frame: once per update, with the frame's time.
                if (!first) break;
                due = t.elapsed;
            }
            if (t.elapsed + kTimeEpsilon < due) break;
            t.elapsed -= due;
            if (t.elapsed < 0) t.elapsed = 0;
            bool last = t.repeatsLeft == 0;
            if (t.repeatsLeft > 0) --t.repeatsLeft;
            if (!t.started) {
                t.started = true;
                if (t.interval <= 0) t.elapsed = 0;  // an every-frame timer starts counting afresh
            }
            if (last) t.dead = true;
            float arg = static_cast<float>(due);
            // Run the callback from a local: the vector may move while it runs.
            TimerFn fn = last ? std::move(t.fn) : t.fn;
            fn(arg);
            first = false;
            if (last) break;
        }
    }

    updating_ = false;

    // Sweep: drop dead entries, let fresh ones join in order.
    std::vector<TimerFn> doomed;
    std::erase_if(timers_, [&](Timer& t) {
        if (!t.dead) {
            t.fresh = false;
            return false;
        }
        doomed.push_back(std::move(t.fn));
        return true;
    });
    bool added = false;
    std::erase_if(updates_, [&](Update& u) {
        if (u.fresh) added = true;
        u.fresh = false;
        return u.dead;
    });
    if (added) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const Update& a, const Update& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    }
    // `doomed` goes last: releasing captured objects may reenter the scheduler.
}

void Scheduler::clear() {
    if (updating_) {
        for (Update& u : updates_) u.dead = true;
        for (Timer& t : timers_) t.dead = true;
        paused_.clear();
        return;
    }
    std::vector<Timer> doomed;
    doomed.swap(timers_);
    updates_.clear();
    paused_.clear();
    nextOrder_ = 0;
}

}  // namespace engine
