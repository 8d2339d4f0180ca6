#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "platform/desktop/editor/editor_session.h"
#include "platform/desktop/editor/level_check.h"

namespace desktop {

class DesktopWindow;
class EditorLayer;
struct LaunchOptions;

// `game --edit`: the editor in the game's window. It waits for the game to
// load its pictures, then shows the editor; Play runs the edited level in the
// real game scene and comes back when that scene is left.
class EditorApp {
public:
    EditorApp() = default;
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;
    ~EditorApp();

    // False with a reason when the level file cannot be read or lacks the level.
    bool start(const LaunchOptions& options, DesktopWindow& window, std::string& error);

private:
    enum class Stage { Loading, Editing, Playing, Returning };

    // Runs once a frame, posted to the director again each time.
    void tick();
    EditorLayer* showEditor();
    void play();
    bool mayQuit();
    void quit();
    bool onEvent(const SDL_Event& event);
    bool onKey(const SDL_KeyboardEvent& key, EditorLayer& layer);
    EditorLayer* layer() const;

    EditorSession session_;
    LevelCheck check_;
    Stage stage_ = Stage::Loading;
    DesktopWindow* window_ = nullptr;
    bool rightDown_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace desktop
