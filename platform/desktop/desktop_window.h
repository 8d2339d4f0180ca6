#pragma once

#include <SDL.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppDelegate.h"
#include "engine/core/frame_stats.h"
#include "engine/render/sdl_renderer.h"
#include "platform/desktop/change_sampler.h"
#include "platform/desktop/desktop_controls.h"
#include "platform/desktop/launch_options.h"
#include "platform/desktop/window_placement.h"

namespace desktop {

// The game's window: owns SDL's video side, turns window, mouse and key
// events into the game's input and life-cycle calls, and runs the frame loop.
class DesktopWindow {
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // False (logged) when no window or renderer can be made. A given size wins
    // over the placement remembered in `placementPath`, which is kept there on close.
    bool open(const char* title, std::optional<ScreenSize> size, const GraphicsAttributes& attributes,
              const std::string& placementPath, RendererChoice choice);
    // Frame figures on standard error every two seconds; F3 toggles them.
    void showFrameStats(bool on);
    engine::Renderer& renderer() { return *renderer_; }
    // The picture drawn last, as PNG.
    bool saveScreenshot(const std::string& path) { return renderer_->saveScreenshot(path); }

    // Until the window closes, or after `frames` frames when given; then
    // saves the last frame to `screenshot` when that is set. False when the
    // screenshot could not be written.
    bool run(std::optional<long long> frames, const std::string& screenshot);
    // The same one frame at a time, for a host that owns the loop (the browser's
    // animation frames): startFrames once, then step until it answers false.
    void startFrames(std::optional<long long> frames, const std::string& screenshot);
    bool step();
    // Hands the queued window and input events to the game now.
    void pollEvents();

    // Runs before every frame.
    void setBeforeFrame(std::function<void()> fn) { beforeFrame_ = std::move(fn); }

    // The host's exit prompt; quits on yes.
    void askToQuit();
    // Shows which ad would be on screen now, in the window's title.
    void showAdLabel(const std::string& kind);
    // Sees every event first; an event it answers true for goes no further.
    void setEventHook(std::function<bool(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }
    // Asked when the window is closed; false keeps it open (the guard may quit() later).
    void setQuitGuard(std::function<bool()> guard) { quitGuard_ = std::move(guard); }
    void quit() { quit_ = true; }

private:
    bool createRenderer(RendererChoice choice);
    static bool glRunsInSoftware();
    void countFrame(Uint64 start, std::clock_t cpuStart, bool presented, double changed);
    static void requestAttributes(const GraphicsAttributes& attributes);
    void updateFrameSize();
    void onEvent(const SDL_Event& event);
    void onWindowEvent(const SDL_WindowEvent& event);
    void onMouse(const SDL_Event& event);
    void onKey(const SDL_KeyboardEvent& event);
    bool onWindowKey(const SDL_KeyboardEvent& event);
    void onController(const SDL_Event& event);
    void toggleFullScreen();
    void toggleHelp();
    void enterBackground();
    void enterForeground();
    void keepPlacement();
    engine::Vec2 designPoint(int x, int y) const;
    // Sleeps out the rest of the frame when vsync did not already.
    void pace(Uint64 frameStart) const;

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    bool quit_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    DesktopControls controls_;
    std::string placementPath_;
    // The windowed size and place, kept while the window is full screen.
    WindowPlacement windowed_;
    std::function<bool(const SDL_Event&)> eventHook_;
    std::function<bool()> quitGuard_;
    std::function<void()> beforeFrame_;
    bool showStats_ = false;
    engine::FrameStats stats_;
    ChangeSampler changes_;
    Uint64 statsSince_ = 0;
    std::optional<long long> framesLeft_;
    std::string screenshot_;
    bool saved_ = true;
    Uint64 last_ = 0;
};

}  // namespace desktop
