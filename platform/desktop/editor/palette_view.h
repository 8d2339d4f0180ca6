#pragma once

#include <functional>

#include "engine/core/node.h"

namespace desktop {

// Every bubble code a level file can hold, drawn with the game's pictures,
// and the eraser; one of them is chosen to paint with.
class PaletteView : public engine::Node {
public:
    static constexpr int kPerRow = 3;
    static constexpr float kCell = 104;

    static PaletteView* create();
    bool init();
    const char* typeName() const override { return "PaletteView"; }

    int chosen() const { return chosen_; }
    void choose(int code);

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    PaletteView() = default;

    void addEntry(int index, int code);
    engine::Vec2 slot(int index) const;
    int codeAt(engine::Vec2 world) const;

    engine::Node* marker_ = nullptr;
    int chosen_ = 1;
};

}  // namespace desktop
