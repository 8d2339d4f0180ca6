/*
 * Keeps the running actions in one list that update() walks once a frame, with two indexes over it
 * for lookup by action and by target. add() enters an action in all three and then starts it;
 * retire() takes it out of the indexes at once, but during a walk leaves the list entry for
 * sweep(). Actions are held by reference and targets by plain pointer, so a node's actions must be
 * removed before the node dies.
 */
#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (byAction_.count(action)) {
        log("ActionManager::add: action already running");
        return;
    }
    Entry entry{RefPtr<Action>(action), target, paused};
    // New entries land ahead of a running walk, which would step them this frame without the flag.
    entry.fresh = updating_;
    auto it = entries_.insert(entries_.end(), std::move(entry));
    byAction_.emplace(action, it);
    byTarget_[target].push_back(it);
    action->startWithTarget(target);
}

RefPtr<Action> ActionManager::retire(Entries::iterator entry) {
    // This reference keeps the action alive past the erase, so the caller can still stop() it.
    RefPtr<Action> action = entry->action;
    byAction_.erase(action.get());
    auto own = byTarget_.find(entry->target);
    if (own != byTarget_.end()) {
        std::erase(own->second, entry);
        if (own->second.empty()) byTarget_.erase(own);
    }
    if (updating_)
        entry->dead = true;
    else
        entries_.erase(entry);
    return action;
}

void ActionManager::remove(Action* action) {
    auto found = byAction_.find(action);
    if (found == byAction_.end()) return;
    RefPtr<Action> doomed = retire(found->second);  // released after the lists are consistent
    doomed->stop();
}

void ActionManager::removeByTag(int tag, Node* target) {
    if (Action* action = byTag(tag, target)) remove(action);
}

void ActionManager::removeAll(Node* target) {
    auto own = byTarget_.find(target);
    if (own == byTarget_.end()) return;
    // With the vector moved out and its key erased, retire() finds no list for this target and
    // cannot shrink the one being walked here.
    std::vector<Entries::iterator> entries = std::move(own->second);
    byTarget_.erase(own);
    std::vector<RefPtr<Action>> doomed;
    doomed.reserve(entries.size());
    for (Entries::iterator entry : entries) doomed.push_back(retire(entry));
    // Stopping waits until the whole batch is out of the indexes, so a stop() that asks the
    // manager sees none of them.
    for (const RefPtr<Action>& a : doomed) a->stop();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    auto own = byTarget_.find(target);
    if (own == byTarget_.end()) return nullptr;
    for (Entries::iterator entry : own->second)
        if (entry->action->tag() == tag) return entry->action.get();
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    auto own = byTarget_.find(target);
    return own == byTarget_.end() ? 0 : own->second.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto own = byTarget_.find(target);
    if (own == byTarget_.end()) return;
    for (Entries::iterator entry : own->second) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto own = byTarget_.find(target);
    if (own == byTarget_.end()) return;
    for (Entries::iterator entry : own->second) entry->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started by callbacks are appended (fresh) meanwhile; removed ones
    // stay in place, marked dead, so the walk never loses its place.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->dead || it->fresh || it->paused) continue;
        RefPtr<Action> action = it->action;
        // The step may remove the node from its parent; keep it alive until
        // the step is over.
        RefPtr<Node> target(it->target);
        action->step(dt);
        // A step may have removed its own action. Retiring it again erases by action key, which
        // would hit the new entry if a callback had added the same action again.
        if (!it->dead && action->isDone()) {
            retire(it);
            action->stop();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    std::vector<RefPtr<Action>> doomed;
    for (auto it = entries_.begin(); it != entries_.end();) {
        it->fresh = false;
        if (!it->dead) {
            ++it;
            continue;
        }
        doomed.push_back(std::move(it->action));
        it = entries_.erase(it);
    }
    // `doomed` is released last: an action's callbacks may own nodes whose
    // destruction comes back here.
}

// Drops the actions without calling stop() on them.
void ActionManager::clear() {
    byAction_.clear();
    byTarget_.clear();
    if (updating_) {
        // update() is still walking the list, so entries are only marked and sweep() drops them.
        for (Entry& e : entries_) e.dead = true;
        return;
    }
    Entries doomed;
    // The old entries die with this local, when the member list is already empty for any
    // destructor that calls back.
    doomed.swap(entries_);
}

}  // namespace engine
