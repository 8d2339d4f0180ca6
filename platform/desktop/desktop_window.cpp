#include "platform/desktop/desktop_window.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppDelegate.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "platform/app_entry.h"

namespace desktop {
namespace {

// A long stall (a drag of the window, a debugger) must not jump the game ahead.
constexpr double kLongestFrame = 0.1;

double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Figures are printed for this much wall clock at a time.
constexpr double kStatsSpan = 2.0;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

DesktopWindow::~DesktopWindow() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

bool DesktopWindow::open(const char* title, ScreenSize size, const GraphicsAttributes& attributes,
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
    videoStarted_ = true;
    requestAttributes(attributes);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        engine::log("DesktopWindow: cannot create the window (%s)", SDL_GetError());
        return false;
    }
    if (!createRenderer(choice)) return false;
    renderer_ = std::make_unique<engine::SdlRenderer>(sdl_);
    updateFrameSize();
    return true;
}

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

namespace {

// The GL renderer string of a rasteriser on the CPU says so.
bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string lower(reinterpret_cast<const char*>(name));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("pipe") != std::string::npos || lower.find("software") != std::string::npos;
}

}  // namespace

// Asked in a child process before this one starts its video: once loaded,
// a GL library stays resident (tens of MiB) even when it is not used.
bool DesktopWindow::glRunsInSoftware() {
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
        _exit(written == 1 ? 0 : 1);
    }
    close(fds[1]);
    char answer = '0';
    ssize_t got = read(fds[0], &answer, 1);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return got == 1 && answer == '1';
}

void DesktopWindow::showFrameStats(bool on) {
    showStats_ = on;
    stats_.clear();
    statsSince_ = SDL_GetPerformanceCounter();
}

void DesktopWindow::countFrame(Uint64 start, std::clock_t cpuStart, bool presented) {
    if (!showStats_) return;
    Uint64 now = SDL_GetPerformanceCounter();
    engine::FrameStats::Frame frame;
    frame.seconds = secondsBetween(start, now);
    frame.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    frame.presented = presented;
    frame.pixels = renderer_->lastFrameCost().pixels;
    stats_.add(frame);
    double span = secondsBetween(statsSince_, now);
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
    if (w > 0 && h > 0)
        engine::Director::instance().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

bool DesktopWindow::run(std::optional<long long> frames, const std::string& screenshot) {
    engine::Director& director = engine::Director::instance();
    long long drawn = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        pollEvents();
        if (!director.isAnimating()) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 start = SDL_GetPerformanceCounter();
        std::clock_t cpuStart = std::clock();
        if (beforeFrame_) beforeFrame_();
        director.mainLoop(static_cast<float>(std::min(secondsBetween(last, start), kLongestFrame)));
        last = start;
        bool done = frames && ++drawn >= *frames;
        // The picture must be read before presenting leaves the back buffer undefined.
        bool saved = !done || screenshot.empty() || renderer_->saveScreenshot(screenshot);
        bool presented = renderer_->present();
        countFrame(start, cpuStart, presented);
        if (done) return saved;
        pace(start);
    }
    return true;
}

void DesktopWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) onEvent(event);
}

void DesktopWindow::onEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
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
        default:
            break;
    }
}

void DesktopWindow::onWindowEvent(const SDL_WindowEvent& event) {
    AppDelegate* app = application();
    // Shown, exposed, resized, restored: the window's pixels may be gone.
    if (renderer_) renderer_->invalidate();
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        updateFrameSize();
    } else if (event.event == SDL_WINDOWEVENT_MINIMIZED && !inBackground_) {
        inBackground_ = true;
        if (app) app->applicationDidEnterBackground();
    } else if (event.event == SDL_WINDOWEVENT_RESTORED && inBackground_) {
        inBackground_ = false;
        if (app) app->applicationWillEnterForeground();
    }
}

// The mouse is the one touch: the left button down, dragged and let go.
void DesktopWindow::onMouse(const SDL_Event& event) {
    engine::EventDispatcher& events = engine::Director::instance().events();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        events.touchBegan(designPoint(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEMOTION && mouseDown_) {
        events.touchMoved(designPoint(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        events.touchEnded(designPoint(event.button.x, event.button.y));
    }
}

void DesktopWindow::onKey(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_F3 && event.type == SDL_KEYDOWN && !event.repeat) {
        showFrameStats(!showStats_);
        return;
    }
    if (!isBackKey(event.keysym.sym) || event.repeat) return;
    engine::EventDispatcher& events = engine::Director::instance().events();
    if (event.type == SDL_KEYDOWN)
        events.keyPressed(engine::Key::Back);
    else
        events.keyReleased(engine::Key::Back);
}

engine::Vec2 DesktopWindow::designPoint(int x, int y) const {
    return engine::Director::instance().pixelToDesign({static_cast<float>(x), static_cast<float>(y)});
}

void DesktopWindow::pace(Uint64 frameStart) const {
    double left = engine::Director::instance().animationInterval() -
                  secondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace desktop

namespace desktop {

void DesktopWindow::askToQuit() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, window_, "My Game", "Quit the game?",
                                    SDL_arraysize(buttons),     buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0)
        engine::log("DesktopWindow: no exit prompt (%s)", SDL_GetError());
    if (chosen == 1) quit_ = true;
}

void DesktopWindow::showAdLabel(const std::string& kind) {
    const char* title = SDL_GetWindowTitle(window_);
    std::string base(title ? title : "");
    base = base.substr(0, base.find("  [ad: "));
    SDL_SetWindowTitle(window_, (base + "  [ad: " + kind + "]").c_str());
}

}  // namespace desktop
