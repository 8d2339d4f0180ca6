#pragma once

#include <functional>
#include <optional>

#include "engine/core/node.h"

namespace desktop {

// Every bubble code a level file can hold, drawn with the game's pictures,
// the eraser and the row tools; one of them is chosen to work with.
class PaletteView : public engine::Node {
public:
    static constexpr float kCell = 104;

    // The number of entries a palette holds, for laying it out.
    static int entryCount();
    static PaletteView* create(int perRow);
    bool init(int perRow);
    const char* typeName() const override { return "PaletteView"; }

    int chosen() const { return chosen_; }
    void choose(int code);

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    PaletteView() = default;

    void addEntry(int index, int code);
    engine::Vec2 slot(int index) const;
    std::optional<int> codeAt(engine::Vec2 world) const;

    int perRow_ = 1;
    engine::Node* marker_ = nullptr;
    int chosen_ = 1;
};

}  // namespace desktop
