/*
 * Moves between the game's loading screen, the level editor and a level in play, and routes window
 * events to the editor while it is shown. A tick that keeps posting itself watches the running
 * scene and advances stage_, which decides what the other methods may do. The session belongs to
 * this object, not to the editor scene, so edits and history survive while a level is played and
 * the scene is built anew. Closing the window passes through mayQuit(), which can bring the editor
 * back.
 */
#include "platform/desktop/editor/editor_app.h"

#include "GameFrame.h"
#include "StartScene.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/editor/edited_file.h"
#include "platform/desktop/editor/editor_layer.h"
#include "platform/desktop/launch_options.h"

namespace desktop {
namespace {

bool holds(engine::Scene* scene, const char* name) { return scene && scene->findByName(name); }

bool isTitle(engine::Scene* scene) {
    if (!scene) return false;
    // The title is looked for among the scene's direct children, by type.
    for (engine::Node* child : scene->children())
        if (dynamic_cast<StartScene*>(child)) return true;
    return false;
}

}  // namespace

// A posted tick may still be queued when this object goes; it reads the flag before touching
// anything here.
EditorApp::~EditorApp() { *alive_ = false; }

bool EditorApp::start(const LaunchOptions& options, DesktopWindow& window, std::string& error) {
    // Loading comes first, so a file that cannot be read leaves the window without the editor's
    // hooks.
    if (!session_.load(editedLevelFile(options), options.editLevel, error)) return false;
    window.setEventHook([this](const SDL_Event& event) { return onEvent(event); });
    window_ = &window;
    window.setQuitGuard([this] { return mayQuit(); });
    tick();
    return true;
}

void EditorApp::tick() {
    engine::Director& director = engine::Director::instance();
    engine::Scene* running = director.runningScene();
    // During a fade the scenes are in the middle of a change, so no stage is decided from them.
    if (!director.isFading()) {
        // The game's own loading screen loads every picture; the title it ends on is replaced.
        if (stage_ == Stage::Loading && isTitle(running)) showEditor();
        // Two steps are needed because the game's frame may not be in the running scene right
        // after play(). Its absence means the level is over only once it has been seen; without
        // Returning, the editor could come back before the level had begun.
        if (stage_ == Stage::Playing && holds(running, GameFrame::kNodeName)) stage_ = Stage::Returning;
        if (stage_ == Stage::Returning && !holds(running, GameFrame::kNodeName)) showEditor();
    }
    std::weak_ptr<bool> alive = alive_;
    // Posts itself again to keep the watch going. The weak pointer lets the queued call notice
    // that the app is gone instead of using a dead object.
    director.post([this, alive] {
        if (auto owner = alive.lock(); owner && *owner) tick();
    });
}

EditorLayer* EditorApp::showEditor() {
    stage_ = Stage::Editing;
    engine::Audio::instance().stopMusic();
    engine::Scene* scene =
        EditorLayer::createScene(session_, check_, {[this] { play(); }, [this] { quit(); }, {}});
    engine::Director::instance().replaceScene(scene);
    // Searched in the new scene rather than through layer(), which looks at the running scene, and
    // that may still be the old one.
    return dynamic_cast<EditorLayer*>(scene->findByName(EditorLayer::kNodeName));
}

// The game plays what the editor shows, saved or not.
void EditorApp::play() {
    std::string error;
    // On failure stage_ stays Editing and the reason appears in the editor, which is still on
    // screen.
    if (!playEditedLevel(session_, error)) {
        if (EditorLayer* shown = layer()) shown->showStatus(error);
        return;
    }
    stage_ = Stage::Playing;
}

// Unsaved changes are asked about in the editor, which comes back from a level in play to ask.
bool EditorApp::mayQuit() {
    // True lets the window close. With unsaved changes the answer is false, and closing waits for
    // the prompt.
    if (!session_.isDirty()) return true;
    EditorLayer* shown = layer();
    if (!shown) shown = showEditor();
    if (shown) shown->askToClose();
    return false;
}

void EditorApp::quit() {
    // window_ is null until start() has loaded the level file.
    if (window_) window_->quit();
}

EditorLayer* EditorApp::layer() const {
    // Null outside the editing stage, and also while the editor's scene is not yet the running
    // one, so callers have to check.
    if (stage_ != Stage::Editing) return nullptr;
    engine::Scene* running = engine::Director::instance().runningScene();
    return running ? dynamic_cast<EditorLayer*>(running->findByName(EditorLayer::kNodeName)) : nullptr;
}

// The right button, the wheel and the editor's keys; everything else goes to the game as usual.
bool EditorApp::onEvent(const SDL_Event& event) {
    // With no editor on screen the events pass on untouched, so a level in play gets its normal
    // input.
    EditorLayer* shown = layer();
    if (!shown) return false;
    // SDL reports window positions, while the editor works in the game's design coordinates.
    auto point = [](int x, int y) {
        return engine::Director::instance().pixelToDesign({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_RIGHT) return false;
            // rightDown_ takes the editor's answer, so a press it turns down is not followed by
            // continueErase or endErase.
            rightDown_ = shown->beginErase(point(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Motion without an erase under way is left to the game, which needs it for left
            // drags.
            if (!rightDown_) return false;
            shown->continueErase(point(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_RIGHT) return false;
            if (rightDown_) shown->endErase();
            rightDown_ = false;
            return true;
        case SDL_MOUSEWHEEL:
            // The step is 1 whatever the size of the turn: y of 3 still gives -1, the same as the
            // Up key.
            shown->scroll(event.wheel.y > 0 ? -1 : 1);
            return true;
        case SDL_KEYDOWN:
            return onKey(event.key, *shown);
        default:
            return false;
    }
}

bool EditorApp::onKey(const SDL_KeyboardEvent& key, EditorLayer& layer) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // Shift turns undo into redo, the same as control with Y. The digit keys have consecutive
    // codes, so subtracting SDLK_0 gives the number: key 7 is 55 - 48 = 7. Keypad digits have
    // other codes and are not taken, though the keypad's Enter is.
    if (control && sym == SDLK_z)
        shift ? layer.redo() : layer.undo();
    else if (control && sym == SDLK_y)
        layer.redo();
    else if (control && sym == SDLK_s)
        layer.save();
    else if (sym == SDLK_PAGEUP)
        layer.step(-1);
    else if (sym == SDLK_PAGEDOWN)
        layer.step(1);
    else if (sym >= SDLK_0 && sym <= SDLK_9)
        layer.typeDigit(static_cast<int>(sym - SDLK_0));
    else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
        layer.openTyped();
    else if (sym == SDLK_UP)
        layer.scroll(-1);
    else if (sym == SDLK_DOWN)
        layer.scroll(1);
    else
        return false;
    // Keys matched above are used up here; the rest returned false and go on to the game.
    return true;
}

}  // namespace desktop
