#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* node, int priority) {
    if (!node) return;
    // A second call changes the priority: the old entry goes, a new one comes.
    unscheduleUpdate(node);
    UpdateKey key{priority, nextOrder_++};
    updates_.emplace(key, Update{node, false, updating_});
    updateOf_[node] = key;
}

void Scheduler::retireUpdate(std::map<UpdateKey, Update>::iterator entry) {
    updateOf_.erase(entry->second.node);
    if (updating_)
        entry->second.dead = true;
    else
        updates_.erase(entry);
}

void Scheduler::unscheduleUpdate(Node* node) {
    auto own = updateOf_.find(node);
    if (own == updateOf_.end()) return;
    retireUpdate(updates_.find(own->second));
}

Scheduler::TimerFn Scheduler::retireTimer(Timers::iterator entry) {
    auto own = timersOf_.find(entry->node);
    if (own != timersOf_.end()) {
        std::erase(own->second, entry);
        if (own->second.empty()) timersOf_.erase(own);
    }
    // The callback may own references whose release reenters the scheduler:
    // the caller lets it go once the lists are consistent.
    TimerFn fn = std::move(entry->fn);
    if (updating_)
        entry->dead = true;
    else
        timers_.erase(entry);
    return fn;
}

const Scheduler::Timers::iterator* Scheduler::findTimer(const Node* node, const std::string& key) const {
    auto own = timersOf_.find(node);
    if (own == timersOf_.end()) return nullptr;
    for (const Timers::iterator& entry : own->second)
        if (entry->key == key) return &entry;
    return nullptr;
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
    timersOf_[node].push_back(timers_.insert(timers_.end(), std::move(timer)));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    const Timers::iterator* entry = findTimer(node, key);
    if (!entry) return;
    TimerFn doomed = retireTimer(*entry);
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    return findTimer(node, key) != nullptr;
}

void Scheduler::unscheduleAll(Node* node) {
    unscheduleUpdate(node);
    auto own = timersOf_.find(node);
    if (own == timersOf_.end()) return;
    std::vector<Timers::iterator> entries = std::move(own->second);
    timersOf_.erase(own);
    std::vector<TimerFn> doomed;
    doomed.reserve(entries.size());
    for (Timers::iterator entry : entries) doomed.push_back(retireTimer(entry));
}

void Scheduler::pauseTarget(Node* node) {
    if (node) paused_.insert(node);
}

void Scheduler::resumeTarget(Node* node) { paused_.erase(node); }

bool Scheduler::isTargetPaused(const Node* node) const { return paused_.count(node) != 0; }

void Scheduler::update(float dt) {
    updating_ = true;

    // 1. Per-frame updates, by priority then arrival. Entries added during the
    //    frame are skipped; removed ones are marked dead.
    for (auto& [key, u] : updates_) {
        if (u.dead || u.fresh || isTargetPaused(u.node)) continue;
        u.node->update(dt);
    }

    // 2. Timers, in arrival order.
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->dead || it->fresh || isTargetPaused(it->node)) continue;
        fireTimer(it, dt);
    }

    updating_ = false;
    sweep();
}

// Fires as often as the time allows (a long frame may fire a repeating timer
// more than once).
void Scheduler::fireTimer(Timers::iterator entry, float dt) {
    Timer& t = *entry;
    t.elapsed += dt;
    bool first = true;
    while (!t.dead) {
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
        if (last) {
            // Out of the index before the call, so the callback sees it gone.
            // Run from a local: the callback may unschedule or replace it.
            TimerFn fn = retireTimer(entry);
            fn(static_cast<float>(due));
            break;
        }
        TimerFn fn = t.fn;
        fn(static_cast<float>(due));
        first = false;
    }
}

void Scheduler::sweep() {
    // Drop dead entries, let fresh ones join.
    std::vector<TimerFn> doomed;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (!it->dead) {
            it->fresh = false;
            ++it;
            continue;
        }
        doomed.push_back(std::move(it->fn));
        it = timers_.erase(it);
    }
    for (auto it = updates_.begin(); it != updates_.end();) {
        it->second.fresh = false;
        it = it->second.dead ? updates_.erase(it) : std::next(it);
    }
    // `doomed` goes last: releasing captured objects may reenter the scheduler.
}

void Scheduler::clear() {
    updateOf_.clear();
    timersOf_.clear();
    paused_.clear();
    if (updating_) {
        for (auto& [key, u] : updates_) u.dead = true;
        for (Timer& t : timers_) t.dead = true;
        return;
    }
    Timers doomed;
    doomed.swap(timers_);
    updates_.clear();
    nextOrder_ = 0;
}

}  // namespace engine
