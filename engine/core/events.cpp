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
std::vector<RefPtr<L>> hearing(const std::vector<Entry>& entries) {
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
        if (it == order.end() || !e.node->isRunning()) continue;
        ranked.push_back({e.listener, it->second});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
    std::vector<RefPtr<L>> out;
    out.reserve(ranked.size());
    for (Ranked& r : ranked) out.push_back(std::move(r.listener));
    return out;
}

// Still registered, and its node (if any) still on the stage.
template <class Entry>
bool stillHears(const std::vector<Entry>& entries, const Object* listener) {
    for (const Entry& e : entries)
        if (e.listener.get() == listener) return !e.node || e.node->isRunning();
    return false;
}

// Erases matching entries; the released listeners go last, since their
// callbacks may own nodes whose destruction comes back here.
template <class Entry, class Pred>
void eraseEntries(std::vector<Entry>& entries, Pred pred, std::vector<RefPtr<Object>>& doomed) {
    std::erase_if(entries, [&](Entry& e) {
        if (!pred(e)) return false;
        doomed.emplace_back(e.listener.get());
        return true;
    });
}

}  // namespace

TouchListener* TouchListener::create() { return makeObject<TouchListener>(); }

KeyListener* KeyListener::create() { return makeObject<KeyListener>(); }

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener) return;
    for (const TouchEntry& e : touch_) {
        if (e.listener.get() == listener) {
            log("EventDispatcher: touch listener added twice");
            return;
        }
    }
    touch_.push_back({RefPtr<TouchListener>(listener), node});
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (!listener) return;
    for (const KeyEntry& e : keys_) {
        if (e.listener.get() == listener) {
            log("EventDispatcher: key listener added twice");
            return;
        }
    }
    keys_.push_back({RefPtr<KeyListener>(listener), node});
}

void EventDispatcher::removeListener(Object* listener) {
    if (!listener) return;
    std::vector<RefPtr<Object>> doomed;
    eraseEntries(
        touch_, [&](const TouchEntry& e) { return e.listener.get() == listener; }, doomed);
    eraseEntries(
        keys_, [&](const KeyEntry& e) { return e.listener.get() == listener; }, doomed);
    std::erase_if(owners_, [&](const RefPtr<TouchListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* node) {
    if (!node) return;
    std::vector<RefPtr<Object>> doomed;
    eraseEntries(
        touch_, [&](const TouchEntry& e) { return e.node == node; }, doomed);
    eraseEntries(
        keys_, [&](const KeyEntry& e) { return e.node == node; }, doomed);
    if (doomed.empty()) return;
    std::erase_if(owners_, [&](const RefPtr<TouchListener>& l) {
        return std::any_of(doomed.begin(), doomed.end(),
                           [&](const RefPtr<Object>& d) { return d.get() == l.get(); });
    });
}

void EventDispatcher::removeAll() {
    std::vector<TouchEntry> touch;
    std::vector<KeyEntry> keys;
    std::vector<RefPtr<TouchListener>> owners;
    touch.swap(touch_);
    keys.swap(keys_);
    owners.swap(owners_);
}

void EventDispatcher::touchBegan(Vec2 point) {
    owners_.clear();
    if (!enabled_) return;
    current_ = {point, point, point};
    for (const RefPtr<TouchListener>& l : hearing<TouchEntry, TouchListener>(touch_)) {
        if (!l->enabled || !l->onBegan || !stillHears(touch_, l.get())) continue;
        if (!l->onBegan(current_)) continue;
        // The callback may have removed the listener.
        if (!stillHears(touch_, l.get())) continue;
        owners_.push_back(l);
        if (l->swallow) break;
    }
}

void EventDispatcher::touchMoved(Vec2 point) {
    if (!enabled_) {
        owners_.clear();
        return;
    }
    current_.previous = current_.location;
    current_.location = point;
    std::vector<RefPtr<TouchListener>> owners = owners_;
    for (const RefPtr<TouchListener>& l : owners)
        if (l->onMoved && stillHears(touch_, l.get())) l->onMoved(current_);
}

void EventDispatcher::touchEnded(Vec2 point) {
    std::vector<RefPtr<TouchListener>> owners;
    owners.swap(owners_);
    if (!enabled_) return;
    current_.previous = current_.location;
    current_.location = point;
    for (const RefPtr<TouchListener>& l : owners)
        if (l->onEnded && stillHears(touch_, l.get())) l->onEnded(current_);
}

void EventDispatcher::touchCancelled() {
    std::vector<RefPtr<TouchListener>> owners;
    owners.swap(owners_);
    if (!enabled_) return;
    for (const RefPtr<TouchListener>& l : owners)
        if (l->onCancelled && stillHears(touch_, l.get())) l->onCancelled(current_);
}

void EventDispatcher::keyPressed(Key key) {
    if (!enabled_) return;
    for (const RefPtr<KeyListener>& l : hearing<KeyEntry, KeyListener>(keys_))
        if (l->onPressed && stillHears(keys_, l.get())) l->onPressed(key);
}

void EventDispatcher::keyReleased(Key key) {
    if (!enabled_) return;
    for (const RefPtr<KeyListener>& l : hearing<KeyEntry, KeyListener>(keys_))
        if (l->onReleased && stillHears(keys_, l.get())) l->onReleased(key);
}

std::vector<Focusable> EventDispatcher::focusables() const {
    std::vector<Focusable> list;
    for (const RefPtr<TouchListener>& l : hearing<TouchEntry, TouchListener>(touch_)) {
        if (!l->enabled) continue;
        if (l->focusables) {
            std::vector<Focusable> some = l->focusables();
            list.insert(list.end(), some.begin(), some.end());
        }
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
