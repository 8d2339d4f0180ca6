#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace desktop {

class BoardView;
class EditorSession;
class LevelCheck;
class PaletteView;
struct CheckFigures;

// The editor's screen: the board of the shown level, the palette, the
// buttons, and lines for the level, the last outcome and the check.
class EditorLayer : public engine::Node {
public:
    static constexpr const char* kNodeName = "EditorLayer";

    static engine::Scene* createScene(EditorSession& session, LevelCheck& check,
                                      std::function<void()> onPlay);
    bool init(EditorSession& session, LevelCheck& check, std::function<void()> onPlay);
    const char* typeName() const override { return "EditorLayer"; }

    // What the window's extra input does: the right button erases, the wheel
    // scrolls, keys undo, redo, save, move between levels and type a level number.
    bool beginErase(engine::Vec2 world);
    void continueErase(engine::Vec2 world);
    void endErase();
    void scroll(int rows);
    void undo();
    void redo();
    void save();
    void step(int direction);
    void typeDigit(int digit);
    void openTyped();

    void showStatus(const std::string& text);

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    EditorLayer() = default;

    void addButtons(engine::Vec2 topLeft);
    engine::Label* addLine(float x, float y, float size);
    void check();
    void showCheck(const std::vector<CheckFigures>& figures);
    void changed();

    EditorSession* session_ = nullptr;
    LevelCheck* check_ = nullptr;
    std::function<void()> onPlay_;
    BoardView* board_ = nullptr;
    PaletteView* palette_ = nullptr;
    engine::Label* header_ = nullptr;
    engine::Label* status_ = nullptr;
    std::vector<engine::Label*> checkLines_;
    std::string typed_;
};

}  // namespace desktop
