#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "platform/desktop/editor/editor_session.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace desktop {

class BoardView;
class ClosePrompt;
class LevelCheck;
class PaletteView;
struct CheckFigures;

// The editor's screen: the board of the shown level, the palette, the
// buttons, and lines for the level, the last outcome and the check. It is
// laid out for the window it opens in, the tools beside the board or under it.
class EditorLayer : public engine::Node {
public:
    static constexpr const char* kNodeName = "EditorLayer";

    struct Callbacks {
        std::function<void()> play;
        // The editor may close: nothing was unsaved, or the prompt's answer allows it.
        std::function<void()> closed;
        // Each line the status shows, for a watcher; may be empty.
        std::function<void(const std::string&)> said;
    };

    static engine::Scene* createScene(EditorSession& session, LevelCheck& check, Callbacks callbacks);
    bool init(EditorSession& session, LevelCheck& check, Callbacks callbacks);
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

    // The window is being closed: at once without unsaved changes, else after
    // the prompt's answer.
    void askToClose();
    bool isAsking() const;
    void answerClose(EditorSession::CloseAnswer answer);

    void showStatus(const std::string& text);

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    EditorLayer() = default;

    using Button = std::pair<const char*, std::function<void()>>;
    struct Arrangement;

    std::vector<Button> buttonTable();
    static Arrangement arrangement(bool beside, int buttons);
    void layOut(const Arrangement& arrangement, const std::vector<Button>& buttons);
    void addButtons(const std::vector<Button>& buttons, engine::Vec2 topLeft, int columns);
    void addPrompt(float scale, engine::Size visible);
    engine::Label* addLine(float x, float y, float size);
    void insertRow(int row);
    void removeRow(int row);
    void addBalls(int by);
    void addLevel(bool (EditorSession::*add)(std::string&));
    void check();
    void showCheck(const std::vector<CheckFigures>& figures);
    void changed();

    EditorSession* session_ = nullptr;
    LevelCheck* check_ = nullptr;
    Callbacks callbacks_;
    engine::Node* panel_ = nullptr;
    BoardView* board_ = nullptr;
    PaletteView* palette_ = nullptr;
    ClosePrompt* prompt_ = nullptr;
    engine::Label* header_ = nullptr;
    engine::Label* status_ = nullptr;
    std::vector<engine::Label*> checkLines_;
    std::string typed_;
};

}  // namespace desktop
