/*
 * Routes one touch listener to a list of rows, each a node with its action and conditions. A touch
 * down marks the first ordinary row under it and runs rows that act at once; the touch up restores
 * scales and then acts according to the release mode. pressed_ links the two, and ready_ closes
 * guarded rows once one of them has spent it.
 */
#include "ButtonTable.h"

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/node.h"

ButtonTable::Row& ButtonTable::add(engine::Node* node, std::function<void()> act) {
    Row row;
    row.node = node;
    row.act = std::move(act);
    rows_.push_back(std::move(row));
    // A reference into the vector: adding another row may move it, so finish setting up a row
    // before the next add.
    return rows_.back();
}

ButtonTable::Row& ButtonTable::addScaled(engine::Node* node, float rest, float pressed,
                                         std::function<void()> act) {
    Row& row = add(node, std::move(act));
    row.scaled = true;
    row.rest = rest;
    row.pressed = pressed;
    return row;
}

engine::TouchListener* ButtonTable::listen(engine::Node* owner) {
    owner_ = owner;
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    listener->modal = true;
    // The callbacks hold this, so the table must outlive the listener's use of them. Began answers
    // true even when no row was hit, so the touch is still claimed and its end reported.
    listener->onBegan = [this](const engine::Touch& t) {
        touchDown(t);
        return true;
    };
    listener->onEnded = [this](const engine::Touch& t) { touchUp(t); };
    listener->focusables = [this] { return focusBoxes(); };
    engine::Director::instance().events().addTouchListener(listener, owner);
    return listener;
}

engine::Node* ButtonTable::node(int index) const {
    return index >= 0 && index < size() ? rows_[index].node : nullptr;
}

bool ButtonTable::answers(const Row& row) const {
    if (!row.node || (row.active && !row.active())) return false;
    return row.answersHidden || row.node->visible();
}

bool ButtonTable::mayAct(const Row& row) const {
    if (row.when && !row.when()) return false;
    return row.guard == Guard::None || ready_;
}

bool ButtonTable::holds(const Row& row, engine::Vec2 location) const {
    const engine::Node* parent = row.node->parent();
    if (!parent) return false;
    const engine::Rect box = row.box ? row.box() : row.node->boundingBox();
    return box.contains(parent->convertToNodeSpace(location));
}

engine::Rect ButtonTable::worldBox(const Row& row) const {
    const engine::Rect box = row.box ? row.box() : row.node->boundingBox();
    return row.node->parent()->nodeToWorld().applyRect(box);
}

// The owner, and with it this table, may go while the row acts.
void ButtonTable::act(Row& row) {
    engine::RefPtr<engine::Node> keep(owner_);
    if (row.guard == Guard::Spends) ready_ = false;
    // A copy, because the action may destroy the row that holds it while it is still running.
    std::function<void()> call = row.act;
    if (call) call();
}

bool ButtonTable::touchDown(const engine::Touch& touch) {
    engine::RefPtr<engine::Node> keep(owner_);
    pressed_ = -1;
    bool answered = false;
    for (int i = 0; i < size(); ++i) {
        Row& row = rows_[i];
        if (!answers(row) || !holds(row, touch.location)) continue;
        if (row.actsOnDown) {
            if (mayAct(row)) act(row);
            answered = true;
            // A row that acts on down does not stop later rows from being tried for the same
            // touch.
            continue;
        }
        if (pressed_ >= 0) continue;
        pressed_ = i;
        answered = true;
        if (row.scaled) row.node->setScale(row.pressed);
        if (onPress_) onPress_();
    }
    return answered;
}

bool ButtonTable::touchUp(const engine::Touch& touch) {
    engine::RefPtr<engine::Node> keep(owner_);
    for (Row& row : rows_)
        if (row.scaled && answers(row)) row.node->setScale(row.rest);
    return release_ == Release::Pressed ? releasePressed(touch.location) : releaseInside(touch.location);
}

bool ButtonTable::releaseInside(engine::Vec2 location) {
    for (Row& row : rows_) {
        // A row that may not act is passed over, so another one under the same point can still
        // take the release.
        if (row.actsOnDown || !answers(row) || !holds(row, location) || !mayAct(row)) continue;
        act(row);
        return true;
    }
    return false;
}

bool ButtonTable::releasePressed(engine::Vec2 location) {
    if (pressed_ < 0) return false;
    Row& row = rows_[pressed_];
    // Cleared before the callbacks, so a touch up that arrives during them finds nothing pressed.
    pressed_ = -1;
    if (onLetGo_) onLetGo_();
    if (holds(row, location) && mayAct(row)) act(row);
    return true;
}

std::vector<engine::Focusable> ButtonTable::focusBoxes() const {
    std::vector<engine::Focusable> boxes;
    for (const Row& row : rows_) {
        // The parent is checked here because worldBox uses it without a test.
        if (!answers(row) || !row.node->parent() || (row.when && !row.when())) continue;
        bool shown = true;
        // A visible node inside a hidden ancestor is not on screen, so the whole chain counts,
        // even for rows that answer while hidden.
        for (const engine::Node* n = row.node; n && shown; n = n->parent()) shown = n->visible();
        if (shown) boxes.push_back({worldBox(row), row.node});
    }
    return boxes;
}
