/*
 * Checks how the Director sizes the view, switches scenes, fades, runs posted closures and counts
 * time. Most scene tests build Probe scenes that write their life cycle into a shared log, request
 * a change, step some frames and compare the log with the exact order expected. Requests are
 * queued and take effect inside the main loop, so the number of frames stepped before each check
 * matters. Destruction is observed through flags that the Probe destructor sets.
 */
#include "engine/core/director.h"

#include <functional>
#include <thread>

#include "core_fixture.h"
#include "engine/core/actions.h"

using namespace engine;
using coretest::Box;
using coretest::CoreTest;
using coretest::kFrame;
using coretest::RecordingRenderer;

namespace {

// Scenes note into the fixture, which outlives the reset in TearDown.
class DirectorTest : public CoreTest {
protected:
    std::vector<std::string> log;
    bool aGone = false, bGone = false, gone = false;
};

// A scene that notes its life cycle.
struct Probe : Scene {
    std::vector<std::string>* log = nullptr;
    std::string label;
    // Set from the destructor, so the flag it points to has to outlive the scene. Null means that
    // nobody is watching.
    bool* destroyed = nullptr;
    static Probe* make(std::string label, std::vector<std::string>* log, bool* destroyed = nullptr) {
        auto* p = new Probe();
        // Built with new rather than through a create function, so init() has to be called here by
        // hand.
        p->init();
        p->label = std::move(label);
        p->log = log;
        p->destroyed = destroyed;
        p->releaseLater();
        return p;
    }
    void onEnter() override {
        // Noted before the base call, so a scene's own line comes ahead of whatever its base class
        // and children do on entering. onExit() and cleanup() keep the same order.
        log->push_back(label + " enter");
        Scene::onEnter();
    }
    void onExit() override {
        log->push_back(label + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        log->push_back(label + " cleanup");
        Scene::cleanup();
    }
    ~Probe() override {
        if (destroyed) *destroyed = true;
    }
};

}  // namespace

TEST_F(DirectorTest, VisibleSizeKeepsTheFullHeight) {
    struct Case {
        Size frame;
        Size visible;
    };
    // The height stays at 1280 and the width follows the frame's shape: 1080 x 2340 gives 1080 *
    // 1280 / 2340 = 590.769, and 1536 x 2048 gives 1536 * 1280 / 2048 = 960.
    const Case cases[] = {
        {{800, 1280}, {800, 1280}},
        {{400, 640}, {800, 1280}},
        {{1080, 2340}, {590.769f, 1280}},
        {{1536, 2048}, {960, 1280}},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.frame);
        Size v = director().visibleSize();
        EXPECT_NEAR(v.width, c.visible.width, 1e-2);
        EXPECT_FLOAT_EQ(v.height, c.visible.height);
        EXPECT_EQ(director().visibleOrigin(), Vec2(0, 0));
    }
}

TEST_F(DirectorTest, PixelToDesignFlipsYAndScales) {
    director().setFrameSize({400, 640});
    EXPECT_EQ(director().pixelToDesign({0, 0}), Vec2(0, 1280));
    EXPECT_EQ(director().pixelToDesign({400, 640}), Vec2(800, 0));
    // A 400 x 640 frame maps to 800 x 1280, a scale of 2. Pixel (100, 160) scales to (200, 320)
    // measured from the top, and flipping y gives 1280 - 320 = 960.
    EXPECT_EQ(director().pixelToDesign({100, 160}), Vec2(200, 960));
}

TEST_F(DirectorTest, SceneIsSizedToTheVisibleArea) {
    director().setFrameSize({1536, 2048});
    Scene* s = Scene::create();
    // The size is already right when create() returns; no frame has run and the scene was never
    // handed to the Director.
    EXPECT_EQ(s->contentSize(), Size(960, 1280));
    EXPECT_STREQ(s->typeName(), "Scene");
}

TEST_F(DirectorTest, RunWithSceneStartsOnTheNextFrame) {
    Probe* a = Probe::make("a", &log);
    director().runWithScene(a);
    // The request is only queued at this point; the main loop is what installs the scene and
    // enters it.
    EXPECT_EQ(director().runningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_TRUE(a->isRunning());
    std::vector<std::string> want = {"a enter"};
    EXPECT_EQ(log, want);
}

TEST_F(DirectorTest, ReplaceEndsAndFreesTheOldScene) {
    director().runWithScene(Probe::make("a", &log, &aGone));
    frames(1);
    director().replaceScene(Probe::make("b", &log));
    frames(1);
    // The old scene is exited and cleaned up before the new one enters, so the two never run side
    // by side in a plain replace.
    std::vector<std::string> want = {"a enter", "a exit", "a cleanup", "b enter"};
    EXPECT_EQ(log, want);
    EXPECT_TRUE(aGone);
}

TEST_F(DirectorTest, PushKeepsTheSceneUnderneathAndPopReturnsToIt) {
    Probe* a = Probe::make("a", &log);
    director().runWithScene(a);
    frames(1);
    Node* n = Node::create();
    a->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    // Half of the one second move, which leaves the node at 30 of its 60 units.
    frames(30);
    director().pushScene(Probe::make("b", &log, &bGone));
    frames(30);
    // The push happens at the start of a frame, before time passes.
    EXPECT_NEAR(n->positionX(), 30, 1e-3);  // held while covered
    director().popScene();
    frames(30);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_TRUE(bGone);
    // The covered scene was exited but not cleaned up, so its action survived and used the
    // remaining 30 frames to finish.
    EXPECT_FLOAT_EQ(n->positionX(), 60);
    // There is no "a cleanup" between the two "a enter" lines; that absence is what separates a
    // push from a replace.
    std::vector<std::string> want = {"a enter", "a exit", "b enter", "b exit", "b cleanup", "a enter"};
    EXPECT_EQ(log, want);
}

TEST_F(DirectorTest, AfterASceneEndsTheHookRunsOnceTheOldSceneIsGone) {
    struct Case {
        const char* name;
        std::function<void(Director&)> change;
        int framesUntilEnded;  // 0: no scene ends
    };
    const std::vector<Case> cases = {
        {"replace", [this](Director& d) { d.replaceScene(Probe::make("b", &log)); }, 1},
        {"fade", [this](Director& d) { d.replaceSceneWithFade(Probe::make("b", &log), 0.5f); }, 30},
        {"push", [this](Director& d) { d.pushScene(Probe::make("b", &log)); }, 0},
    };
    // Outlive the loop: the scene left on the stack by a push ends at tear-down.
    std::vector<bool> goneWhenCalled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the flag and the list are cleared, because ending the previous case's
        // scenes can still write to them.
        director().reset();
        aGone = false;
        goneWhenCalled.clear();
        // Records whether the old scene was already destroyed at the moment of the call, so one
        // list checks both the number of calls and their timing.
        director().setAfterSceneEnded([&] { goneWhenCalled.push_back(aGone); });
        director().runWithScene(Probe::make("a", &log, &aGone));
        frames(1);
        EXPECT_TRUE(goneWhenCalled.empty());  // the first scene ends nothing
        c.change(director());
        int frame = 0;
        // The bound of 100 frames ends the wait for a push, where the hook is not expected to run.
        // The half second fade needs 30.
        while (goneWhenCalled.empty() && frame < 100) {
            frames(1);
            ++frame;
        }
        if (c.framesUntilEnded == 0) {
            EXPECT_TRUE(goneWhenCalled.empty());
            continue;
        }
        EXPECT_EQ(frame, c.framesUntilEnded);
        EXPECT_EQ(goneWhenCalled, std::vector<bool>{true});
        // Extra frames would expose a hook that fires again after the change is over.
        frames(5);
        EXPECT_EQ(goneWhenCalled.size(), 1u);
    }
}

TEST_F(DirectorTest, PoppingASceneRunsTheHookOnceItIsGone) {
    director().runWithScene(Probe::make("a", &log));
    frames(1);
    // The hook is set after this push has been carried out, so the one call expected below can
    // come only from the pop.
    director().pushScene(Probe::make("b", &log, &bGone));
    frames(1);
    std::vector<bool> goneWhenCalled;
    director().setAfterSceneEnded([&] { goneWhenCalled.push_back(bGone); });
    director().popScene();
    frames(3);
    EXPECT_EQ(goneWhenCalled, std::vector<bool>{true});
}

TEST_F(DirectorTest, PopOfTheLastSceneIsRefused) {
    Scene* s = runScene();
    // With one scene on the stack there is nothing to return to, so the request leaves the running
    // scene in place and writes a log line.
    director().popScene();
    frames(1);
    EXPECT_EQ(director().runningScene(), s);
    EXPECT_TRUE(logged("popScene"));
}

TEST_F(DirectorTest, FadeShowsTheOldSceneThenTheNewAndBlocksInput) {
    RecordingRenderer r;
    director().setRenderer(&r);
    std::vector<std::string> drawn;
    Probe* a = Probe::make("a", &log, &aGone);
    a->addChild(Box::create("a", &drawn));
    director().runWithScene(a);
    frames(1);
    Probe* b = Probe::make("b", &log);
    b->addChild(Box::create("b", &drawn));
    int touches = 0;
    auto* l = TouchListener::create();
    l->onBegan = [&](const Touch&) { return ++touches, true; };
    // The listener belongs to the incoming scene, which is already running during the fade.
    // Silence therefore has to come from the fade blocking input and not from the scene being off
    // stage.
    director().events().addTouchListener(l, b);

    director().replaceSceneWithFade(b, 0.5f);
    // Drops what earlier frames drew, so that back() below names the scene drawn by the fade
    // itself.
    drawn.clear();
    frames(1);
    EXPECT_TRUE(director().isFading());
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(a->isRunning());  // both run during the fade
    EXPECT_EQ(drawn.back(), "a");
    director().events().touchBegan({1, 1});
    EXPECT_EQ(touches, 0);
    // Black quad on top, darker and darker.
    ASSERT_FALSE(r.draws.empty());
    EXPECT_FALSE(r.draws.back().textured);
    uint8_t first = r.draws.back().vertices[0].color.a;
    // This makes 14 of the 30 fade frames, the last one that still shows the old scene.
    frames(13);
    EXPECT_EQ(drawn.back(), "a");
    EXPECT_GT(r.draws.back().vertices[0].color.a, first);
    frames(1);  // 15 frames: half way
    EXPECT_EQ(drawn.back(), "b");
    // At the half way point the overlay is fully opaque, which hides the switch from one scene to
    // the other.
    EXPECT_EQ(r.draws.back().vertices[0].color.a, 255);
    frames(14);
    EXPECT_TRUE(director().isFading());
    frames(1);  // 30 frames: done
    EXPECT_FALSE(director().isFading());
    EXPECT_TRUE(aGone);
    // The overlay quad is gone as well as a's box; either one left behind would make this 2.
    EXPECT_EQ(r.draws.size(), 1u);  // just b's box
    director().events().touchBegan({1, 1});
    EXPECT_EQ(touches, 1);
    // b enters when the fade starts, while a exits only when it ends. A plain replace has the
    // opposite order.
    std::vector<std::string> want = {"a enter", "b enter", "a exit", "a cleanup"};
    EXPECT_EQ(log, want);
}

TEST_F(DirectorTest, ChangeDuringAFadeCompletesTheFadeFirst) {
    director().runWithScene(Probe::make("a", &log));
    frames(1);
    director().replaceSceneWithFade(Probe::make("b", &log), 1);
    frames(10);
    // Only 10 of the 60 fade frames have passed. The next frame has to finish the fade, end b and
    // enter c.
    director().replaceScene(Probe::make("c", &log));
    frames(1);
    EXPECT_FALSE(director().isFading());
    // a is ended by completing the fade before b is touched, so each scene gets its exit and
    // cleanup exactly once.
    std::vector<std::string> want = {"a enter", "b enter",   "a exit", "a cleanup",
                                     "b exit",  "b cleanup", "c enter"};
    EXPECT_EQ(log, want);
}

TEST_F(DirectorTest, PostedClosuresRunAtTheStartOfTheNextFrame) {
    std::vector<int> order;
    runScene();
    std::thread worker([&] {
        // Posting is done from a second thread, while the closures run on the thread that calls
        // the main loop. Since i is captured by value, each closure keeps its own number.
        for (int i = 0; i < 100; ++i) director().post([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    // A closure posted by a closure waits a frame.
    director().post([&] { director().post([&] { order.push_back(1000); }); });
    frames(1);
    // Exactly 100: the outer closure ran in this frame too, but the one it posted did not.
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    frames(1);
    EXPECT_EQ(order.back(), 1000);
}

TEST_F(DirectorTest, UnkeptObjectsGoAtTheEndOfTheFrame) {
    runScene();
    struct Flag : Object {
        bool* f = nullptr;
        ~Flag() override { *f = true; }
    };
    auto* f = new Flag();
    f->f = &gone;
    // Passes the only reference to the pool, so the object lives until the pool is drained at the
    // end of the next frame.
    f->releaseLater();
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);
}

TEST_F(DirectorTest, CountsFramesAndTime) {
    runScene();
    // Taken as a baseline because runScene() has already run a frame. That frame had a zero step,
    // so game time still ends at 1.0.
    uint64_t before = director().frameCount();
    frames(60);
    EXPECT_EQ(director().frameCount(), before + 60);
    EXPECT_NEAR(director().gameTime(), 1.0, 1e-5);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    int posted = 0;
    director().stopAnimation();
    director().post([&] { ++posted; });
    frames(30);
    EXPECT_EQ(n->positionX(), 0);
    // Posted work still runs while animation is stopped, although actions stand still.
    EXPECT_EQ(posted, 1);
    director().startAnimation();
    frames(30);
    // Only the 30 frames after the restart count. Time spent stopped is not made up, or the node
    // would be at 60.
    EXPECT_NEAR(n->positionX(), 30, 1e-3);
}

TEST_F(DirectorTest, DrawsOnlyWithARenderer) {
    RecordingRenderer r;
    Scene* s = runScene();
    s->addChild(Box::create("x"));
    frames(1);
    EXPECT_EQ(r.frames, 0);
    director().setRenderer(&r);
    frames(2);
    EXPECT_EQ(r.frames, 2);
    // Two frames were drawn, but the recorder clears its list at the start of each, so one box
    // leaves one entry.
    EXPECT_EQ(r.draws.size(), 1u);
}

TEST_F(DirectorTest, ResetEndsEverything) {
    director().runWithScene(Probe::make("a", &log, &gone));
    frames(1);
    // Leaves a closure pending and the Director paused, so that reset() has more to undo than a
    // running scene.
    director().post([] {});
    director().pause();
    director().reset();
    EXPECT_TRUE(gone);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().frameCount(), 0u);
    EXPECT_EQ(director().events().listenerCount(), 0u);
}
