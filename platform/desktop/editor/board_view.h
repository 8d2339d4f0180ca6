#pragma once

#include <functional>
#include <optional>

#include "engine/core/node.h"
#include "rules/board_geometry.h"

namespace desktop {

class EditorSession;

// The edited level drawn as the game draws its board, a window of rows at a
// time; a drag over it paints every cell it crosses.
class BoardView : public engine::Node {
public:
    static constexpr int kShownRows = 13;
    static constexpr float kHeight = rules::kRowPitch * (kShownRows - 1) + 2 * rules::kRadius;
    // What else a click on the board can do than paint: insert an empty row
    // before the clicked one, or take the clicked row away.
    static constexpr int kInsertRowTool = -2;
    static constexpr int kRemoveRowTool = -3;

    // `paintCode` says what a left drag paints; `changed` runs after each edit.
    static BoardView* create(EditorSession& session, std::function<int()> paintCode,
                             std::function<void()> changed);
    bool init(EditorSession& session, std::function<int()> paintCode, std::function<void()> changed);
    const char* typeName() const override { return "BoardView"; }

    void refresh();
    // Moves the window of rows; it stays within the level.
    void scroll(int rows);
    int firstRow() const { return firstRow_; }

    // A stroke of one code: begun, continued and ended at points of the visible area.
    bool beginStroke(engine::Vec2 world, int code);
    void continueStroke(engine::Vec2 world);
    void endStroke();

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    BoardView() = default;

    std::optional<rules::CellIndex> cellAt(engine::Vec2 world) const;
    engine::Vec2 centre(int row, int col) const;
    void drawCell(int row, int col);
    bool applyRowTool(engine::Vec2 world, int tool);

    EditorSession* session_ = nullptr;
    std::function<int()> paintCode_;
    std::function<void()> changed_;
    engine::Node* cells_ = nullptr;
    int firstRow_ = 0;
    int strokeCode_ = -1;
};

}  // namespace desktop
