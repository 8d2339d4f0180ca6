#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : entries_) {
        if (!e.dead && e.action.get() == action) {
            log("ActionManager::add: action already running");
            return;
        }
    }
    Entry entry{RefPtr<Action>(action), target, paused};
    entry.fresh = updating_;
    entries_.push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.action.get() != action) continue;
        RefPtr<Action> doomed = e.action;  // released after the list is consistent
        if (updating_) {
            e.dead = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        doomed->stop();
        return;
    }
}

void ActionManager::removeByTag(int tag, Node* target) {
    for (const Entry& e : entries_) {
        if (!e.dead && e.target == target && e.action->tag() == tag) {
            remove(e.action.get());
            return;
        }
    }
}

void ActionManager::removeAll(Node* target) {
    std::vector<RefPtr<Action>> doomed;
    for (Entry& e : entries_) {
        if (e.dead || e.target != target) continue;
        e.dead = true;
        doomed.push_back(e.action);
    }
    if (doomed.empty()) return;
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    }
    for (const RefPtr<Action>& a : doomed) a->stop();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Index loop: actions started by callbacks are appended (fresh) meanwhile.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].fresh || entries_[i].paused) continue;
        RefPtr<Action> action = entries_[i].action;
        // The step may remove the node from its parent; keep it alive until
        // the step is over.
        RefPtr<Node> target(entries_[i].target);
        action->step(dt);
        if (i < entries_.size() && !entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    updating_ = false;

    std::vector<RefPtr<Action>> doomed;
    std::erase_if(entries_, [&](Entry& e) {
        e.fresh = false;
        if (!e.dead) return false;
        doomed.push_back(std::move(e.action));
        return true;
    });
    // `doomed` is released last: an action's callbacks may own nodes whose
    // destruction comes back here.
}

void ActionManager::clear() {
    if (updating_) {
        for (Entry& e : entries_) e.dead = true;
        return;
    }
    std::vector<Entry> doomed;
    doomed.swap(entries_);
}

}  // namespace engine
