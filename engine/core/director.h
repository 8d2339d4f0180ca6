#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/action_manager.h"
#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/core/scheduler.h"

namespace engine {

class Renderer;
class Node;
class Scene;

// Owns the running scene and the frame. One frame (mainLoop):
//   1. drain the posted closures;
//   2. apply a pending scene change;
//   3. unless paused: scheduler (updates, then timers), then actions;
//   4. draw the running scene (and a fade, if one is on);
//   5. release the objects created this frame that nobody kept.
class Director {
public:
    static Director& instance();

    // Not owned. Null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Drawn over every scene and its fade, in the visible area; it takes no
    // touches and no updates. Null removes it.
    void setOverlay(Node* overlay);
    Node* overlay() const { return overlay_.get(); }
    // A second node drawn over the scene, under the overlay (a mark that follows the play).
    void setMark(Node* mark);
    Node* mark() const { return mark_.get(); }

    // Window size in pixels and the design resolution; the full design height
    // stays visible and the visible width follows the window's aspect.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size design);
    Size designResolution() const { return design_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Window pixel (origin top-left) to design point (origin bottom-left).
    Vec2 pixelToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    // The host stops and starts the loop when the app goes to the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Fades the old scene to black and the new one in over `seconds`.
    void replaceSceneWithFade(Scene* scene, float seconds = 0.5f);
    void pushScene(Scene* scene);
    void popScene();
    Scene* runningScene() const;
    bool isFading() const { return fade_.active; }

    // Stops every update, timer and action; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Thread-safe: run fn on the game thread at the start of the next frame.
    void post(std::function<void()> fn);
    // Work handed to another thread: the game thread opens a job before
    // handing it over, and the worker posts its result with finishJob, which
    // closes it. The headless loop waits for open jobs before each frame, so a
    // script sees background work finish at the same frame on every run.
    void beginJob();
    void finishJob(std::function<void()> fn);
    void waitForJobs();

    void mainLoop(float dt);
    // Runs at the end of a frame in which a scene ended, once that frame's
    // unkept objects are gone: what only the old scene used is free by then.
    void setAfterSceneEnded(std::function<void()> fn) { afterSceneEnded_ = std::move(fn); }
    uint64_t frameCount() const { return frames_; }
    // Seconds of game time since start (sum of dt passed to mainLoop).
    double gameTime() const { return time_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

    // Ends every scene and clears all state (tests, shutdown).
    void reset();

private:
    Director() = default;
    void applyPendingScene();
    void endScene(Scene* scene);
    void drawFrame(float dt);
    void setRunning(Scene* scene);

    struct Fade {
        bool active = false;
        float duration = 0;
        float elapsed = 0;
        bool swapped = false;
    };

    Renderer* renderer_ = nullptr;
    Size frameSize_{800, 1280};
    Size design_{800, 1280};
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    uint64_t frames_ = 0;
    double time_ = 0;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> next_;
    bool nextIsPush_ = false;
    bool popPending_ = false;
    float nextFade_ = 0;
    RefPtr<Scene> leaving_;
    RefPtr<Node> overlay_;
    RefPtr<Node> mark_;
    Fade fade_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::condition_variable jobsDone_;
    int openJobs_ = 0;

    bool sceneEnded_ = false;
    std::function<void()> afterSceneEnded_;

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
};

}  // namespace engine
