#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class TouchListener;
struct Focusable;
struct Touch;
}  // namespace engine

// The buttons of one screen as rows of a table. A button is a node tested by
// its bounding box, pressed on touch-down by a scale change and acting on
// touch-up inside it; a ready flag keeps a guarded button from acting twice.
// The rows also tell a keyboard where the buttons are.
class ButtonTable {
public:
    // Which touch-up acts: any inside a button, or only one inside the button
    // that the same touch pressed.
    enum class Release { Inside, Pressed };
    // None: acts whatever the flag. Needs: only while ready. Spends: only
    // while ready, and then the flag falls.
    enum class Guard { None, Needs, Spends };

    struct Row {
        engine::Node* node = nullptr;
        std::function<void()> act;
        // Scaled rows take `pressed` on touch-down and `rest` on every touch-up.
        bool scaled = false;
        float rest = 1;
        float pressed = 1;
        // Acts on touch-down (and is not pressed).
        bool actsOnDown = false;
        // Answers touches while hidden; a keyboard never reaches it then.
        bool answersHidden = false;
        Guard guard = Guard::None;
        // While false the row answers nothing and keeps its scale; null: always.
        std::function<bool()> active;
        // While false the row is pressed but does not act; null: always.
        std::function<bool()> when;
        // Where it answers, in its parent's space; null: its bounding box.
        std::function<engine::Rect()> box;
    };

    explicit ButtonTable(Release release = Release::Inside) : release_(release) {}

    // The row stays reachable until the next add.
    Row& add(engine::Node* node, std::function<void()> act);
    Row& addScaled(engine::Node* node, float rest, float pressed, std::function<void()> act);

    // A swallowing listener on `owner` that takes every touch for the rows,
    // and keeps `owner` alive while a row acts.
    engine::TouchListener* listen(engine::Node* owner);
    // For a screen with its own listener: the owner kept alive while a row acts.
    void setOwner(engine::Node* owner) { owner_ = owner; }

    // True when the touch pressed a row or acted on one.
    bool touchDown(const engine::Touch& touch);
    // True when a row acted or, releasing by the pressed row, one was let go.
    bool touchUp(const engine::Touch& touch);

    // Design-space boxes of the rows that a tap at their centre could act on.
    std::vector<engine::Focusable> focusBoxes() const;

    bool isReady() const { return ready_; }
    void setReady(bool ready) { ready_ = ready; }
    // Called when a row is pressed, and (releasing by the pressed row) when it is let go.
    void onPress(std::function<void()> call) { onPress_ = std::move(call); }
    void onLetGo(std::function<void()> call) { onLetGo_ = std::move(call); }

    bool empty() const { return rows_.empty(); }
    int size() const { return static_cast<int>(rows_.size()); }
    // Null outside the table.
    engine::Node* node(int index) const;

private:
    bool answers(const Row& row) const;
    bool mayAct(const Row& row) const;
    bool holds(const Row& row, engine::Vec2 location) const;
    engine::Rect worldBox(const Row& row) const;
    void act(Row& row);
    bool releaseInside(engine::Vec2 location);
    bool releasePressed(engine::Vec2 location);

    Release release_;
    std::vector<Row> rows_;
    int pressed_ = -1;
    bool ready_ = true;
    engine::Node* owner_ = nullptr;
    std::function<void()> onPress_;
    std::function<void()> onLetGo_;
};
