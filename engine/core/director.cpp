/*
 * Runs the game frame by frame and decides which scene is on stage. Scene requests are recorded in
 * next_, popPending_ and nextFade_, the latest one winning; mainLoop carries them out in
 * applyPendingScene, before time advances, so a scene that asks for its own replacement from a
 * timer or action finishes that frame first. stack_.back() is the running scene, while leaving_
 * holds the one fading out, which is no longer on the stack. postMutex_ guards just the posted
 * closures and the job count; the rest belongs to the thread running mainLoop.
 */
#include "engine/core/director.h"

#include <algorithm>
#include <utility>

#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Does nothing for a scene already off the stage, such as one covered by a push, so its exit hooks
// don't run twice. The callback is copied before the call because it may replace or clear
// onExitCallback while it runs.
void leaveStage(Node* node) {
    if (!node->isRunning()) return;
    if (node->onExitCallback) {
        auto callback = node->onExitCallback;
        callback();
    }
    node->onExit();
}

}  // namespace

// Takes a scene off the stage for good.
void Director::endScene(Scene* scene) {
    if (!scene) return;
    RefPtr<Scene> keep(scene);
    leaveStage(scene);
    scene->cleanup();
    sceneEnded_ = true;
}

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still find
    // their scheduler, action manager and dispatcher.
    static Director* director = new Director();
    return *director;
}

void Director::setFrameSize(Size pixels) {
    // A zero height would make visibleSize() and pixelToDesign() divide by zero, so a bad size is
    // refused and the last good one stays.
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("Director::setFrameSize: ignored %gx%g", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
}

void Director::setDesignResolution(Size design) {
    if (design.width <= 0 || design.height <= 0) {
        log("Director::setDesignResolution: ignored %gx%g", design.width, design.height);
        return;
    }
    design_ = design;
}

// With the 800x1280 design in a 1080x1920 window the width is 1080 * 1280 / 1920 = 720, giving a
// visible area of 720x1280; the design width plays no part.
Size Director::visibleSize() const {
    // The full design height is kept; the width follows the window's aspect.
    return {frameSize_.width * design_.height / frameSize_.height, design_.height};
}

Vec2 Director::visibleOrigin() const { return {0, 0}; }

Vec2 Director::pixelToDesign(Vec2 pixel) const {
    // One scale serves both axes. In a 1080x1920 window with design height 1280 it is 2/3, so
    // pixel (540, 0) on the top edge becomes (360, 1280).
    float s = design_.height / frameSize_.height;
    return {pixel.x * s, (frameSize_.height - pixel.y) * s};
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (!stack_.empty() || next_) {
        log("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    next_ = scene;
    nextIsPush_ = false;
    nextFade_ = 0;
    popPending_ = false;
}

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    replaceScene(scene);
    if (next_) nextFade_ = std::max(0.0f, seconds);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene");
        return;
    }
    next_ = scene;
    nextIsPush_ = true;
    nextFade_ = 0;
    popPending_ = false;
}

void Director::popScene() {
    next_.reset();
    overlay_.reset();
    nextIsPush_ = false;
    nextFade_ = 0;
    popPending_ = true;
}

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::applyPendingScene() {
    if (!next_ && !popPending_) return;

    auto finishFade = [this] {
        if (!fade_.active) return;
        // The fade state is cleared before the old scene ends, so its exit callbacks already see
        // isFading() false and input switched on.
        fade_ = Fade{};
        events_.setEnabled(true);
        RefPtr<Scene> old = std::move(leaving_);
        endScene(old.get());
    };
    // A change during a fade first completes the fade.
    finishFade();

    if (popPending_) {
        popPending_ = false;
        if (stack_.size() <= 1) {
            log("Director::popScene: no scene under the running one");
            return;
        }
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        endScene(top.get());
        Scene* under = stack_.back().get();
        if (!under->isRunning()) under->onEnter();
        return;
    }

    // The request is taken out and its fields cleared before the scene callbacks below run, so a
    // change asked for in onEnter() or onExit() is kept for the next frame instead of being wiped
    // here.
    RefPtr<Scene> incoming = std::move(next_);
    next_.reset();
    bool push = nextIsPush_;
    float fade = nextFade_;
    nextIsPush_ = false;
    nextFade_ = 0;

    if (stack_.empty()) {
        stack_.push_back(incoming);
        incoming->onEnter();
        return;
    }
    if (std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s == incoming; })) {
        log("Director: scene is already on the stack; change ignored");
        return;
    }
    if (push) {
        // The scene underneath leaves the stage but keeps its state.
        leaveStage(stack_.back().get());
        stack_.push_back(incoming);
        incoming->onEnter();
        return;
    }
    RefPtr<Scene> old = stack_.back();
    stack_.back() = incoming;
    if (fade > 0) {
        // Both scenes run during the fade; the old one is shown until the
        // screen is black, then the new one, and the old one ends at the end.
        leaving_ = old;
        fade_.active = true;
        fade_.duration = fade;
        fade_.elapsed = 0;
        fade_.swapped = false;
        events_.setEnabled(false);
        incoming->onEnter();
        return;
    }
    // A plain cut ends the old scene before the new one enters; with a fade the new one enters
    // first and the two overlap.
    endScene(old.get());
    incoming->onEnter();
}

// --- the frame ---

void Director::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Director::beginJob() {
    std::lock_guard<std::mutex> lock(postMutex_);
    ++openJobs_;
}

void Director::finishJob(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // The result is queued and the job closed under one lock, so once waitForJobs() returns,
        // the closure is in posted_ for the next mainLoop. The count stops at 0, since a negative
        // one would keep waitForJobs() blocked.
        if (fn) posted_.push_back(std::move(fn));
        if (openJobs_ > 0) --openJobs_;
    }
    jobsDone_.notify_all();
}

void Director::waitForJobs() {
    std::unique_lock<std::mutex> lock(postMutex_);
    jobsDone_.wait(lock, [this] { return openJobs_ == 0; });
}

void Director::mainLoop(float dt) {
    dt = std::max(0.0f, dt);

    // 1. Work handed over from other threads (and from the frame before).
    std::vector<std::function<void()>> posted;
    {
        // The queue is swapped out so that the closures run without the lock: one that calls
        // post() doesn't deadlock, and what it posts waits for the next frame.
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
    posted.clear();

    if (!animating_) {
        // In the background: no frame, no time; just deliver and tidy up.
        ReleasePool::instance().drain();
        return;
    }

    // 2. Scene change.
    applyPendingScene();

    // 3. Time passes.
    if (!paused_) {
        // A pause skips just these two calls; drawFrame() still gets dt, so a fade runs on, and
        // time_ keeps growing.
        scheduler_.update(dt);
        actions_.update(dt);
    }

    // 4. Picture.
    drawFrame(dt);

    // 5. Objects made this frame that nobody kept.
    ReleasePool::instance().drain();
    if (std::exchange(sceneEnded_, false) && afterSceneEnded_) afterSceneEnded_();
    ++frames_;
    time_ += dt;
}

void Director::drawFrame(float dt) {
    if (fade_.active) {
        fade_.elapsed += dt;
        float half = fade_.duration / 2;
        if (!fade_.swapped && fade_.elapsed + kTimeEpsilon >= half) fade_.swapped = true;
        if (fade_.elapsed + kTimeEpsilon >= fade_.duration) {
            fade_ = Fade{};
            events_.setEnabled(true);
            RefPtr<Scene> old = std::move(leaving_);
            endScene(old.get());
        }
    }
    // Checked after the fade has advanced, so a fade swaps and ends its scenes on the same frames
    // with no renderer.
    if (!renderer_) return;

    Scene* shown = fade_.active && !fade_.swapped ? leaving_.get() : runningScene();
    Size visible = visibleSize();
    renderer_->beginFrame(visible, Color4{0, 0, 0, 255});
    if (shown) shown->visit(*renderer_, 255);
    if (fade_.active) {
        float half = fade_.duration / 2;
        // Rises from 0 to 1 over the first half and falls back over the second. For a fade of 0.5
        // s, half is 0.25: at 0.125 s black is 0.5 (alpha 128), and at 0.375 s it is 1 - 0.125 /
        // 0.25 = 0.5 again. The swap may come up to kTimeEpsilon early, giving slightly over 1,
        // hence the clamp.
        float black = fade_.swapped ? 1 - (fade_.elapsed - half) / half : fade_.elapsed / half;
        black = std::clamp(black, 0.0f, 1.0f);
        Color4 c{0, 0, 0, static_cast<uint8_t>(std::lround(black * 255))};
        Vec2 o = visibleOrigin();
        Vertex quad[4];
        quad[0].pos = {o.x, o.y};
        quad[1].pos = {o.x + visible.width, o.y};
        quad[2].pos = {o.x + visible.width, o.y + visible.height};
        quad[3].pos = {o.x, o.y + visible.height};
        for (Vertex& v : quad) v.color = c;
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        renderer_->drawTriangles(nullptr, quad, 4, indices, 6, BlendMode::Normal);
    }
    if (mark_ && mark_->visible()) mark_->visit(*renderer_, 255);
    if (overlay_ && overlay_->visible()) overlay_->visit(*renderer_, 255);
    renderer_->endFrame();
}

void Director::setOverlay(Node* overlay) { overlay_ = overlay; }

void Director::setMark(Node* mark) { mark_ = mark; }

void Director::reset() {
    // Scenes first: their cleanup takes their timers, actions and listeners.
    if (leaving_) {
        RefPtr<Scene> old = std::move(leaving_);
        endScene(old.get());
    }
    while (!stack_.empty()) {
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        endScene(s.get());
    }
    // Cleared after the scenes have ended, so a change requested by their exit callbacks is
    // dropped too.
    next_.reset();
    mark_.reset();
    nextIsPush_ = false;
    popPending_ = false;
    nextFade_ = 0;
    fade_ = Fade{};

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
    }
    posted.clear();

    scheduler_.clear();
    actions_.clear();
    events_.removeAll();
    events_.setEnabled(true);
    ReleasePool::instance().drain();
    sceneEnded_ = false;
    afterSceneEnded_ = nullptr;

    renderer_ = nullptr;
    frameSize_ = Size{800, 1280};
    design_ = Size{800, 1280};
    interval_ = 1.0 / 60.0;
    animating_ = true;
    paused_ = false;
    frames_ = 0;
    time_ = 0;
}

}  // namespace engine
