/*
 * Opens an SDL window and its renderer, turns SDL events into touches, bound controls and
 * background or foreground calls, and advances the game frame by frame. After open succeeds, run
 * drives the loop, or a host calls startFrames once and then step. A step drains the events,
 * updates the controls, runs the director's main loop, takes a last screenshot if one is due, and
 * presents. The loop ends on the quit flag or when the frame count runs out. The windowed position
 * and size are followed as they change and written out by the destructor.
 */
#include "platform/desktop/desktop_window.h"

#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppDelegate.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "platform/app_entry.h"
#include "platform/desktop/help_overlay.h"
#include "platform/desktop/input_bindings.h"

namespace desktop {
namespace {

// A long stall (a drag of the window, a debugger) must not jump the game ahead.
constexpr double kLongestFrame = 0.1;

// The counters are unsigned, so `from` must not be the later one: the difference would wrap to a
// huge time.
double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

constexpr ScreenSize kDefaultSize{450, 720};
// A stick pushed less than this far is taken as let go.
constexpr float kStickDeadZone = 0.25f;
// Some part of this many pixels of the window's corner must be on a display.
constexpr int kCornerOnScreen = 64;

// Tests a 64 by 64 square at the saved top left corner, so a window last left on a monitor now
// gone is centred instead. On a display starting at 0, x = -50 still leaves 14 columns visible and
// the place is kept; at x = -64 nothing overlaps.
bool cornerOnADisplay(const WindowPlacement& place) {
    const SDL_Rect corner{place.x, place.y, kCornerOnScreen, kCornerOnScreen};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&corner, &bounds)) return true;
    }
    return false;
}

// A raw -32768 divides to just below -1, which the clamp brings back. The rest of the range is not
// stretched over the dead zone: 8000 gives 0.244 and reads as 0, while 9000 passes through as
// 0.275.
float stickTurn(Sint16 value) {
    const float axis = static_cast<float>(value) / 32767.0f;
    return std::abs(axis) < kStickDeadZone ? 0.0f : std::clamp(axis, -1.0f, 1.0f);
}
// Figures are printed for this much wall clock at a time.
constexpr double kStatsSpan = 2.0;

}  // namespace

// The placement goes first because its full screen flag is read from the live window. Then each
// object is released before the one it was built on: the engine's renderer, SDL's renderer, the
// window, the video system. The checks let this also clear up after an open that stopped halfway.
DesktopWindow::~DesktopWindow() {
    if (window_) keepPlacement();
    engine::Director::instance().setOverlay(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Asked before the window exists; a driver that cannot meet them still runs.
void DesktopWindow::requestAttributes(const GraphicsAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

// The order matters: the software probe runs before video starts, the attributes are set before
// the window is made, and the windowed bounds are recorded before going full screen. On false,
// whatever was made so far stays in the members for the destructor to release.
bool DesktopWindow::open(const char* title, std::optional<ScreenSize> size,
                         const GraphicsAttributes& attributes, const std::string& placementPath,
                         RendererChoice choice) {
    if (choice == RendererChoice::Auto && glRunsInSoftware()) {
        // Rasterising GL on the CPU costs about twice SDL's own software path.
        engine::log("DesktopWindow: GL runs in software here; drawing with SDL's software renderer");
        choice = RendererChoice::Software;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("DesktopWindow: no video (%s)", SDL_GetError());
        return false;
    }
    // From here on the destructor must shut SDL's video down, even if a later step of open fails.
    videoStarted_ = true;
    // Controllers plugged in later are announced as added devices.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log("DesktopWindow: no gamepads (%s)", SDL_GetError());
    requestAttributes(attributes);
    placementPath_ = placementPath;
    // A given size means the saved placement is not even read, so its position and full screen
    // state do not apply either. With neither a size nor a saved placement, the window opens
    // centred at 450 by 720.
    std::optional<WindowPlacement> kept = size ? std::nullopt : WindowPlacement::load(placementPath);
    const ScreenSize opened = size ? *size : kept ? ScreenSize{kept->width, kept->height} : kDefaultSize;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A saved place that is off every display loses its position but keeps its size.
    if (kept && cornerOnADisplay(*kept)) {
        x = kept->x;
        y = kept->y;
    }
    const std::string titled = std::string(title) + "  (F1: controls)";
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // A page sized by its style sheet, drawn at the device's pixel density; the software
    // picture is the page's size, stretched.
    if (choice != RendererChoice::Software) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_ = SDL_CreateWindow(titled.c_str(), x, y, opened.width, opened.height, flags);
    if (!window_) {
        engine::log("DesktopWindow: cannot create the window (%s)", SDL_GetError());
        return false;
    }
    // Read back because the window system may have chosen other values than those asked for. This
    // must come before full screen, or the display's bounds would be taken for the windowed ones.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    if (kept && kept->fullScreen) toggleFullScreen();
    if (!createRenderer(choice)) return false;
    renderer_ = std::make_unique<engine::SdlRenderer>(sdl_);
    updateFrameSize();
    return true;
}

// An accelerated renderer that cannot be made is only logged, and the software one is tried next;
// the answer is false when that fails as well. Choosing Software skips straight to the second
// attempt, as sdl_ is still null.
bool DesktopWindow::createRenderer(RendererChoice choice) {
    if (choice != RendererChoice::Software) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_)
            engine::log("DesktopWindow: no accelerated renderer (%s), drawing in software", SDL_GetError());
    }
    if (!sdl_) {
        // Straight to the window system: otherwise SDL may show the software
        // picture through a GL texture, rasterised on the CPU again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) engine::log("DesktopWindow: cannot create a renderer (%s)", SDL_GetError());
    return sdl_ != nullptr;
}

#ifndef __EMSCRIPTEN__
namespace {

// The GL renderer string of a rasteriser on the CPU says so.
bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six letters also lets SDL's "opengles" and "opengles2" renderers through. Any
    // other backend has no GL string to ask for and counts as not software.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // glGetString answers for the current context, here the one SDL has just made for this
    // renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string lower(reinterpret_cast<const char*>(name));
    // Lower case lets one search find both "llvmpipe" and "Software Rasterizer", whatever the
    // driver's spelling.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("pipe") != std::string::npos || lower.find("software") != std::string::npos;
}

}  // namespace
#endif

// Asked in a child process before this one starts its video: once loaded,
// a GL library stays resident (tens of MiB) even when it is not used.
bool DesktopWindow::glRunsInSoftware() {
#ifdef __EMSCRIPTEN__
    // Without a GPU a browser gives WebGL from a CPU rasteriser, or none at all.
    return EM_ASM_INT({
               const gl = document.createElement("canvas").getContext("webgl");
               if (!gl) return 1;
               const info = gl.getExtension("WEBGL_debug_renderer_info");
               const name =
                   String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)).toLowerCase();
               const lose = gl.getExtension("WEBGL_lose_context");
               if (lose) lose.loseContext();
               const onCpu = name.indexOf("swiftshader") >= 0 || name.indexOf("llvmpipe") >= 0;
               return onCpu || name.indexOf("software") >= 0 ? 1 : 0;
           }) != 0;
#else
    // The child sends its answer as one character through the pipe. If the pipe or the fork fails,
    // or the child dies before writing, the answer is false and the accelerated renderer is tried
    // as usual.
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        char answer = '0';
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
            SDL_Renderer* gl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (gl && isSoftwareGl(gl)) answer = '1';
        }
        ssize_t written = write(fds[1], &answer, 1);
        // _exit skips the exit handlers and the buffered output copied from the parent, which
        // would otherwise run or be printed twice.
        _exit(written == 1 ? 0 : 1);
    }
    // The parent must drop its own write end before reading. While a copy stays open, a child that
    // died without writing would leave the read waiting for ever instead of returning 0.
    close(fds[1]);
    char answer = '0';
    ssize_t got = read(fds[0], &answer, 1);
    close(fds[0]);
    // Collects the finished child, which would otherwise stay behind as a zombie.
    waitpid(child, nullptr, 0);
    return got == 1 && answer == '1';
#endif
}

// The figures start afresh whether turned on or off, so a new spell is not mixed with frames from
// an earlier one.
void DesktopWindow::showFrameStats(bool on) {
    showStats_ = on;
    stats_.clear();
    statsSince_ = SDL_GetPerformanceCounter();
}

// Called after presenting, so a wait for vsync is part of `seconds` but hardly of `cpuSeconds`. A
// frame that works for 6 ms on one thread and then waits 10 ms counts as 16 ms and 6 ms.
void DesktopWindow::countFrame(Uint64 start, std::clock_t cpuStart, bool presented, double changed) {
    if (!showStats_) return;
    Uint64 now = SDL_GetPerformanceCounter();
    engine::FrameStats::Frame frame;
    frame.seconds = secondsBetween(start, now);
    frame.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    frame.presented = presented;
    frame.pixels = renderer_->lastFrameCost().pixels;
    frame.changed = changed;
    stats_.add(frame);
    double span = secondsBetween(statsSince_, now);
    // The span closes on the first frame at or past two seconds, so its true length is handed to
    // the summary.
    if (span < kStatsSpan) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    std::fprintf(stderr, "frame stats: %s\n",
                 engine::FrameStats::format(stats_.summary(span, static_cast<double>(w) * h)).c_str());
    stats_.clear();
    statsSince_ = now;
}

void DesktopWindow::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A zero width or height is passed over, and the director keeps the last usable size.
    if (w > 0 && h > 0)
        engine::Director::instance().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

bool DesktopWindow::run(std::optional<long long> frames, const std::string& screenshot) {
    startFrames(frames, screenshot);
    while (!quit_) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!step()) break;
        if (engine::Director::instance().isAnimating()) {
            pace(start);
        } else {
            // With null the event stays in the queue for the next step to handle. The 100 ms limit
            // makes the loop look again even when no event comes.
            SDL_WaitEventTimeout(nullptr, 100);
            // Without this the first frame after the pause would get the waiting time as its dt,
            // up to the 0.1 second cap.
            last_ = SDL_GetPerformanceCounter();
        }
    }
    return saved_;
}

void DesktopWindow::startFrames(std::optional<long long> frames, const std::string& screenshot) {
    framesLeft_ = frames;
    screenshot_ = screenshot;
    // Only a failed screenshot on the final frame turns this false, so a run closed early still
    // reports success.
    saved_ = true;
    last_ = SDL_GetPerformanceCounter();
}

// False tells the caller to stop. While the director is not animating the answer is true, but
// nothing is drawn and the frame count is not used up.
bool DesktopWindow::step() {
    pollEvents();
    engine::Director& director = engine::Director::instance();
    if (quit_) return false;
    if (!director.isAnimating()) return true;
    Uint64 start = SDL_GetPerformanceCounter();
    std::clock_t cpuStart = std::clock();
    if (beforeFrame_) beforeFrame_();
    // Measured from the start of the last frame to the start of this one, so presenting and pacing
    // are included. A stall of 3 seconds moves the game on by 0.1.
    const auto dt = static_cast<float>(std::min(secondsBetween(last_, start), kLongestFrame));
    controls_.update(dt);
    director.mainLoop(dt);
    last_ = start;
    // With 1 left the count drops to 0 and this frame is the last; a count of 0 still draws one
    // frame. Without a count, only quitting ends the loop.
    bool done = framesLeft_ && --*framesLeft_ <= 0;
    // The picture must be read before presenting leaves the back buffer undefined.
    saved_ = !done || screenshot_.empty() || renderer_->saveScreenshot(screenshot_);
    // The -1 means not measured; countFrame returns before using it when the figures are off.
    double changed = showStats_ ? changes_.afterDraw(sdl_, renderer_->lastFrameCost().drawn) : -1;
    bool presented = renderer_->present();
    countFrame(start, cpuStart, presented, changed);
    return !done;
}

void DesktopWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) onEvent(event);
}

void DesktopWindow::onEvent(const SDL_Event& event) {
    // The hook can swallow any event but SDL_QUIT, so it cannot keep the window from being closed.
    if (event.type != SDL_QUIT && eventHook_ && eventHook_(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            // The guard is asked on each close request; without one, closing quits at once.
            if (!quitGuard_ || quitGuard_()) quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            onMouse(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(event.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            onController(event);
            break;
        default:
            break;
    }
}

void DesktopWindow::onWindowEvent(const SDL_WindowEvent& event) {
    // Shown, exposed, resized, restored: the window's pixels may be gone.
    if (renderer_) renderer_->invalidate();
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            // The help is laid out for the visible area it was made in.
            if (engine::Director::instance().overlay())
                engine::Director::instance().setOverlay(createHelpOverlay());
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
            // In full screen the window has the display's bounds, and storing those would lose the
            // size and place to go back to.
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
                SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
                SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Some of these events can come while the window is still minimised, and then the app
            // stays in the background.
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) enterForeground();
            break;
        default:
            break;
    }
}

// A window that is not in front is a phone app sent to the background.
void DesktopWindow::enterBackground() {
    // Minimising a window often brings a loss of focus too. The flag lets only the first of such
    // events through, so the app's background and foreground calls alternate.
    if (inBackground_) return;
    inBackground_ = true;
    if (AppDelegate* app = application()) app->applicationDidEnterBackground();
}

void DesktopWindow::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (AppDelegate* app = application()) app->applicationWillEnterForeground();
}

// The mouse is the one touch: the left button down, dragged and let go.
void DesktopWindow::onMouse(const SDL_Event& event) {
    // mouseDown_ keeps the touch whole: moves and ends are passed on only after a begin, and a
    // second press before the release is ignored. Moving the mouse with no button down does
    // nothing.
    engine::EventDispatcher& events = engine::Director::instance().events();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        controls_.setMouseHeld(true);
        events.touchBegan(designPoint(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEMOTION && mouseDown_) {
        events.touchMoved(designPoint(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        controls_.setMouseHeld(false);
        events.touchEnded(designPoint(event.button.x, event.button.y));
    }
}

void DesktopWindow::onKey(const SDL_KeyboardEvent& event) {
    // Done before repeats and window keys are filtered out, so that pressing or releasing Shift
    // changes the rate in the middle of a turn.
    controls_.setFine((event.keysym.mod & KMOD_SHIFT) != 0);
    // A held key is one press and one release to the controls, so the system's key repeats are
    // dropped.
    if (event.repeat || onWindowKey(event)) return;
    const Binding* binding = bindingForKey(event.keysym.sym);
    if (!binding) return;
    if (event.type == SDL_KEYDOWN)
        controls_.pressKey(*binding);
    else
        controls_.releaseKey(*binding);
}

// The window's own keys: full screen, the help and the frame figures.
bool DesktopWindow::onWindowKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && key != SDLK_F1 && key != SDLK_F3 && !altEnter) return false;
    // Releases of these keys are claimed but do nothing; otherwise they would go on to the
    // bindings without a press before them. Enter without Alt has already been let through above.
    if (event.type != SDL_KEYDOWN) return true;
    if (key == SDLK_F1)
        toggleHelp();
    else if (key == SDLK_F3)
        showFrameStats(!showStats_);
    else
        toggleFullScreen();
    return true;
}

void DesktopWindow::onController(const SDL_Event& event) {
    switch (event.type) {
        // Here `which` is a device index, but on removal it is an instance id, hence the two ways
        // of finding the pad. The opened handle is not stored, since SDL can find it again by that
        // id.
        case SDL_CONTROLLERDEVICEADDED:
            if (!SDL_GameControllerOpen(event.cdevice.which))
                engine::log("DesktopWindow: cannot open gamepad %d (%s)", event.cdevice.which,
                            SDL_GetError());
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                SDL_GameControllerClose(pad);
            // A pad pulled out with its stick pushed may never report the stick's return to the
            // centre, and the turn would go on.
            controls_.setTurnAxis(0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                controls_.setTurnAxis(stickTurn(event.caxis.value));
            break;
        // Only button presses and releases get this far, since onEvent passes on no other
        // controller events; that is why cbutton can be read.
        default:
            if (const Binding* binding = bindingForPad(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    controls_.pressKey(*binding);
                else
                    controls_.releaseKey(*binding);
            }
            break;
    }
}

void DesktopWindow::toggleFullScreen() {
    // The state comes from the window itself, so a refused change does not put the next toggle out
    // of step. The desktop flag includes the plain full screen bit, and either kind tests as full.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("DesktopWindow: cannot change to full screen (%s)", SDL_GetError());
    updateFrameSize();
}

void DesktopWindow::toggleHelp() {
    engine::Director& director = engine::Director::instance();
    // The overlay's presence is the only record of the help being shown.
    director.setOverlay(director.overlay() ? nullptr : createHelpOverlay());
}

void DesktopWindow::keepPlacement() {
    if (placementPath_.empty()) return;
    // Size and place are the last windowed ones, while the full screen flag is the present state.
    // A window closed in full screen thus reopens that way and can still return to its former
    // bounds.
    WindowPlacement place = windowed_;
    place.fullScreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    place.save(placementPath_);
}

// SDL gives mouse positions in window units, the same units updateFrameSize hands to the director,
// so pixel density needs no correction here.
engine::Vec2 DesktopWindow::designPoint(int x, int y) const {
    return engine::Director::instance().pixelToDesign({static_cast<float>(x), static_cast<float>(y)});
}

void DesktopWindow::pace(Uint64 frameStart) const {
    double left = engine::Director::instance().animationInterval() -
                  secondsBetween(frameStart, SDL_GetPerformanceCounter());
    // With an interval of 1/60 second and 10 ms spent, about 6.7 ms are left and the cast cuts the
    // sleep to 6. A late frame, or one with a millisecond or less to spare, goes on at once.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace desktop

namespace desktop {

// Blocks until the box is answered. Yes sets the quit flag directly, so a quit guard can call this
// without being asked again.
void DesktopWindow::askToQuit() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, window_, "My Game", "Quit the game?",
                                    SDL_arraysize(buttons),     buttons, nullptr};
    // Starts out as No, so a prompt that cannot be shown leaves the game running.
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0)
        engine::log("DesktopWindow: no exit prompt (%s)", SDL_GetError());
    if (chosen == 1) quit_ = true;
}

void DesktopWindow::showAdLabel(const std::string& kind) {
    const char* title = SDL_GetWindowTitle(window_);
    std::string base(title ? title : "");
    // Cuts off an earlier label so that they do not pile up: "Game  [ad: a]" followed by kind b
    // becomes "Game  [ad: b]". A title without a label is kept whole, since find then gives npos.
    base = base.substr(0, base.find("  [ad: "));
    SDL_SetWindowTitle(window_, (base + "  [ad: " + kind + "]").c_str());
}

}  // namespace desktop
