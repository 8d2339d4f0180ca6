/*
 * Hands touches and keys to listeners, those on the topmost drawn nodes first. touch_ and keys_
 * hold the listeners in arrival order, registered_ finds a listener's place in them, and perNode_
 * lists the listeners of a node; adding and forgetting must keep these in step. touchBegan() picks
 * the owners of a touch, and its later moves and its end or cancel go to those owners alone. Since
 * a callback may remove listeners, dispatch walks a copy and asks hears() before each call.
 */
#include "engine/core/events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using DrawOrder = std::unordered_map<const Node*, int>;

// Numbers every node of the tree in the order it is drawn.
void numberInDrawOrder(Node* node, DrawOrder& order, int& next) {
    const std::vector<Node*>& kids = node->children();
    std::size_t i = 0;
    // Relies on the children being sorted by zOrder: this loop stops at the first child not below
    // 0. With children at z -1, 0 and 2, the first child gets 0, the node itself 1, and the other
    // two 2 and 3.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) numberInDrawOrder(kids[i], order, next);
    order[node] = next++;
    for (; i < kids.size(); ++i) numberInDrawOrder(kids[i], order, next);
}

DrawOrder runningDrawOrder() {
    DrawOrder order;
    int next = 0;
    if (Scene* scene = Director::instance().runningScene()) numberInDrawOrder(scene, order, next);
    return order;
}

// The listeners that hear now, the one on the node drawn on top first;
// listeners without a node come after all of them, in arrival order.
template <class Entry, class L>
std::vector<RefPtr<L>> hearing(const std::list<Entry>& entries) {
    DrawOrder order = runningDrawOrder();
    struct Ranked {
        RefPtr<L> listener;
        int rank;
    };
    std::vector<Ranked> ranked;
    for (const Entry& e : entries) {
        if (!e.node) {
            ranked.push_back({e.listener, -1});
            continue;
        }
        auto it = order.find(e.node);
        // A node outside the running scene's tree has no number and is skipped. The lookup comes
        // first, so isRunning() is asked only of a node found in that tree.
        if (it == order.end() || !e.node->isRunning()) continue;
        ranked.push_back({e.listener, it->second});
    }
    // Draw numbers start at 0, so the -1 of listeners without a node sorts below them. The sort
    // must be stable to keep listeners of equal rank, such as two on one node, in arrival order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
    std::vector<RefPtr<L>> out;
    out.reserve(ranked.size());
    for (Ranked& r : ranked) out.push_back(std::move(r.listener));
    return out;
}

}  // namespace

TouchListener* TouchListener::create() { return makeObject<TouchListener>(); }

KeyListener* KeyListener::create() { return makeObject<KeyListener>(); }

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener) return;
    if (registered_.count(listener)) {
        log("EventDispatcher: touch listener added twice");
        return;
    }
    Slot slot;
    slot.node = node;
    // List iterators survive inserts and erases of other entries, so the slot can keep one and
    // forget() needn't search the list.
    slot.inTouch = touch_.insert(touch_.end(), {RefPtr<TouchListener>(listener), node});
    registered_.emplace(listener, slot);
    if (node) perNode_[node].push_back(listener);
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (!listener) return;
    if (registered_.count(listener)) {
        log("EventDispatcher: key listener added twice");
        return;
    }
    Slot slot;
    slot.node = node;
    slot.touch = false;
    slot.inKeys = keys_.insert(keys_.end(), {RefPtr<KeyListener>(listener), node});
    registered_.emplace(listener, slot);
    if (node) perNode_[node].push_back(listener);
}

bool EventDispatcher::hears(const Object* listener) const {
    auto found = registered_.find(listener);
    return found != registered_.end() && (!found->second.node || found->second.node->isRunning());
}

// The released listener goes last (in `doomed`): its callbacks may own nodes
// whose destruction comes back here.
void EventDispatcher::forget(const Object* listener, std::vector<RefPtr<Object>>& doomed) {
    auto found = registered_.find(listener);
    if (found == registered_.end()) return;
    Slot slot = found->second;
    registered_.erase(found);
    if (slot.touch) {
        doomed.emplace_back(slot.inTouch->listener.get());
        touch_.erase(slot.inTouch);
    } else {
        doomed.emplace_back(slot.inKeys->listener.get());
        keys_.erase(slot.inKeys);
    }
    // When removeListenersFor() is the caller, the node's entry is already gone and there is
    // nothing left to edit here.
    auto own = slot.node ? perNode_.find(slot.node) : perNode_.end();
    if (own == perNode_.end()) return;
    std::erase(own->second, listener);
    if (own->second.empty()) perNode_.erase(own);
}

void EventDispatcher::removeListener(Object* listener) {
    if (!listener) return;
    std::vector<RefPtr<Object>> doomed;
    forget(listener, doomed);
    // A touch under way must stop reaching the listener as well, and owners_ holds its own
    // reference to it.
    std::erase_if(owners_, [&](const RefPtr<TouchListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* node) {
    auto own = node ? perNode_.find(node) : perNode_.end();
    if (own == perNode_.end()) return;
    // Moved out first, because forget() edits the perNode_ list that the loop below would
    // otherwise be walking.
    std::vector<const Object*> listeners = std::move(own->second);
    perNode_.erase(own);
    std::vector<RefPtr<Object>> doomed;
    for (const Object* listener : listeners) forget(listener, doomed);
    std::erase_if(owners_, [&](const RefPtr<TouchListener>& l) {
        return std::any_of(doomed.begin(), doomed.end(),
                           [&](const RefPtr<Object>& d) { return d.get() == l.get(); });
    });
}

void EventDispatcher::removeAll() {
    std::list<TouchEntry> touch;
    std::list<KeyEntry> keys;
    std::vector<RefPtr<TouchListener>> owners;
    // The contents move to locals and are released on return, when the members are already empty,
    // so a destructor that comes back to remove a listener finds consistent tables.
    touch.swap(touch_);
    keys.swap(keys_);
    owners.swap(owners_);
    registered_.clear();
    perNode_.clear();
}

void EventDispatcher::touchBegan(Vec2 point) {
    owners_.clear();
    if (!enabled_) return;
    current_ = {point, point, point};
    for (const RefPtr<TouchListener>& l : hearing<TouchEntry, TouchListener>(touch_)) {
        if (!l->enabled || !l->onBegan || !hears(l.get())) continue;
        if (!l->onBegan(current_)) continue;
        // The callback may have removed the listener.
        if (!hears(l.get())) continue;
        owners_.push_back(l);
        // A listener must have claimed the touch to stop it here. If A on top claims without
        // swallow and B below claims with it, both own the touch and C underneath isn't asked.
        if (l->swallow) break;
    }
}

void EventDispatcher::touchMoved(Vec2 point) {
    if (!enabled_) {
        // Input switched off in mid-touch, as during a scene fade, drops the touch: after
        // switching on again, its owners hear nothing more of it.
        owners_.clear();
        return;
    }
    current_.previous = current_.location;
    current_.location = point;
    std::vector<RefPtr<TouchListener>> owners = owners_;
    for (const RefPtr<TouchListener>& l : owners)
        if (l->onMoved && hears(l.get())) l->onMoved(current_);
}

void EventDispatcher::touchEnded(Vec2 point) {
    std::vector<RefPtr<TouchListener>> owners;
    // Emptied before the callbacks run, so the touch is over whatever they do, and also when input
    // is off.
    owners.swap(owners_);
    if (!enabled_) return;
    current_.previous = current_.location;
    current_.location = point;
    for (const RefPtr<TouchListener>& l : owners)
        if (l->onEnded && hears(l.get())) l->onEnded(current_);
}

void EventDispatcher::touchCancelled() {
    std::vector<RefPtr<TouchListener>> owners;
    owners.swap(owners_);
    if (!enabled_) return;
    for (const RefPtr<TouchListener>& l : owners)
        if (l->onCancelled && hears(l.get())) l->onCancelled(current_);
}

void EventDispatcher::keyPressed(Key key) {
    if (!enabled_) return;
    // Keys have no swallowing: each listener that hears and has the callback gets the key, the
    // topmost first.
    for (const RefPtr<KeyListener>& l : hearing<KeyEntry, KeyListener>(keys_))
        if (l->onPressed && hears(l.get())) l->onPressed(key);
}

void EventDispatcher::keyReleased(Key key) {
    if (!enabled_) return;
    for (const RefPtr<KeyListener>& l : hearing<KeyEntry, KeyListener>(keys_))
        if (l->onReleased && hears(l.get())) l->onReleased(key);
}

std::vector<Focusable> EventDispatcher::focusables() const {
    std::vector<Focusable> list;
    for (const RefPtr<TouchListener>& l : hearing<TouchEntry, TouchListener>(touch_)) {
        if (!l->enabled) continue;
        if (l->focusables) {
            std::vector<Focusable> some = l->focusables();
            list.insert(list.end(), some.begin(), some.end());
        }
        // The modal listener's own entries are already in the list; whatever ranks below it is
        // left out.
        if (l->modal) break;
    }
    return list;
}

bool EventDispatcher::hasModal() const {
    for (const RefPtr<TouchListener>& l : hearing<TouchEntry, TouchListener>(touch_))
        if (l->enabled && l->modal) return true;
    return false;
}

}  // namespace engine
