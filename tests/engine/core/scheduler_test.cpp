/*
 * Checks when scheduled callbacks run, by stepping the director frame by frame and counting calls
 * or logging labels. Each frame runs the updates first, by priority, and then the timers in the
 * order they were scheduled. Several cases change the schedule from inside a callback and check
 * what the same frame and the next still run. Others pause a node or the director, or keep a node
 * off the stage, to show that such time is not counted.
 */
#include "engine/core/scheduler.h"

#include "core_fixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

class SchedulerTest : public CoreTest {};

// A node that records its updates. The hook runs after the count and the log entry, so an update
// that changes the schedule is still logged itself.
struct Updater : Node {
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> onUpdate;
    int updates = 0;
    float lastDt = 0;
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (log) log->push_back(label);
        if (onUpdate) onUpdate();
    }
    static Updater* make(std::string label = {}, std::vector<std::string>* log = nullptr) {
        auto* u = new Updater();
        u->label = std::move(label);
        u->log = log;
        u->releaseLater();
        return u;
    }
};

}  // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrivalBeforeTimers) {
    Scene* s = runScene();
    std::vector<std::string> log;
    Updater* a = Updater::make("a0", &log);
    Updater* b = Updater::make("b-5", &log);
    Updater* c = Updater::make("c0", &log);
    Updater* d = Updater::make("d3", &log);
    for (Node* n :
         {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c), static_cast<Node*>(d)})
        s->addChild(n);
    a->scheduleUpdate(0);
    b->scheduleUpdate(-5);
    c->scheduleUpdate(0);
    d->scheduleUpdate(3);
    a->schedule([&](float) { log.push_back("timer1"); }, 0, "t1");
    b->schedule([&](float) { log.push_back("timer2"); }, 0, "t2");
    frames(1);
    // b runs first with -5 although it was scheduled second; a and c share priority 0 and keep
    // their order of arrival.
    std::vector<std::string> want = {"b-5", "a0", "c0", "d3", "timer1", "timer2"};
    EXPECT_EQ(log, want);
}

TEST_F(SchedulerTest, UpdateGetsTheFrameTime) {
    Scene* s = runScene();
    Updater* u = Updater::make();
    s->addChild(u);
    u->scheduleUpdate();
    frames(3, 0.025f);
    EXPECT_EQ(u->updates, 3);
    EXPECT_FLOAT_EQ(u->lastDt, 0.025f);
    u->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(u->updates, 3);
}

TEST_F(SchedulerTest, OnceTimerFiresAfterExactlyItsDelayInFrames) {
    // Table: delay -> the frame (1-based) it fires on at 60 fps.
    struct Case {
        float delay;
        int frame;
    };
    // 0.1 s is 6 frames, while 0.11 s is 6.6 and waits for the 7th. A zero delay still waits for
    // the next frame. Summed float frame times need not hit 1.0 or 2.0 exactly, yet the timer must
    // not slip to frame 61 or 121.
    const Case cases[] = {{0, 1}, {kFrame, 1}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}, {2.0f, 120}, {0.11f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        director().reset();
        Scene* s = runScene();
        Node* n = Node::create();
        s->addChild(n);
        int firedAt = -1, calls = 0;
        int frame = 0;
        n->scheduleOnce([&](float) { firedAt = frame, ++calls; }, c.delay, "once");
        EXPECT_TRUE(n->isScheduled("once"));
        for (frame = 1; frame <= 200; ++frame) director().mainLoop(kFrame);
        EXPECT_EQ(firedAt, c.frame);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(n->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsRhythm) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int calls = 0;
    float arg = 0;
    n->schedule([&](float dt) { ++calls, arg = dt; }, 0.5f, "tick");
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // The callback gets the timer's interval, not the length of the frame that set it off.
    EXPECT_FLOAT_EQ(arg, 0.5f);
    frames(90);
    EXPECT_EQ(calls, 4);
    // A long frame catches up.
    director().mainLoop(1.0f);
    // 1.0 s holds two intervals of 0.5 s, so this single frame makes two calls: 4 + 2 = 6.
    EXPECT_EQ(calls, 6);
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    std::vector<int> at;
    int frame = 0;
    // Once after 0.1 s, then twice more every 0.2 s.
    director().scheduler().schedule(
        n, "r", [&](float) { at.push_back(frame); }, 0.2f, 2, 0.1f);
    for (frame = 1; frame <= 100; ++frame) director().mainLoop(kFrame);
    // The delay is 6 frames and the interval 12, which gives 6, 18 and 30. The repeat count of 2
    // leaves out the first run, so three calls are made before the timer ends.
    std::vector<int> want = {6, 18, 30};
    EXPECT_EQ(at, want);
    EXPECT_FALSE(n->isScheduled("r"));
}

TEST_F(SchedulerTest, EveryFrameTimer) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int calls = 0;
    float last = 0;
    n->schedule([&](float dt) { ++calls, last = dt; }, 0, "every");
    frames(5, 0.02f);
    EXPECT_EQ(calls, 5);
    EXPECT_FLOAT_EQ(last, 0.02f);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyReplacesTheTimer) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int first = 0, second = 0;
    n->scheduleOnce([&](float) { ++first; }, 0.1f, "k");
    frames(3);
    // The first timer was due at frame 6; the second starts from zero at frame 3 and is due at
    // frame 9, so neither has run after 3 + 5 = 8 frames.
    n->scheduleOnce([&](float) { ++second; }, 0.1f, "k");
    frames(5);
    EXPECT_EQ(second, 0);  // started over
    frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, AddedDuringAFrameFirstRunsInTheNext) {
    Scene* s = runScene();
    Updater* u = Updater::make();
    Node* n = Node::create();
    s->addChild(u);
    s->addChild(n);
    int calls = 0;
    u->onUpdate = [&] {
        // Updates come before timers, so the new timer exists by the time this frame reaches its
        // timers and must still be held back until the next.
        if (!n->isScheduled("late")) n->schedule([&](float) { ++calls; }, 0, "late");
    };
    u->scheduleUpdate();
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, RemovedDuringAFrameDoesNotRunAgain) {
    Scene* s = runScene();
    std::vector<std::string> log;
    Updater* a = Updater::make("a", &log);
    Updater* b = Updater::make("b", &log);
    s->addChild(a);
    s->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    // a is scheduled first, so in the first frame it removes b's update, and later b's timer, just
    // before their turn; b must not run even once.
    a->onUpdate = [&] { b->unscheduleUpdate(); };
    int t2 = 0;
    a->schedule([&](float) { b->unschedule("t2"); }, 0, "t1");
    b->schedule([&](float) { ++t2; }, 0, "t2");
    frames(2);
    std::vector<std::string> want = {"a", "a"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(t2, 0);
}

TEST_F(SchedulerTest, TimerMayUnscheduleOrRescheduleItself) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int a = 0, b = 0;
    n->schedule(
        [&](float) {
            ++a;
            n->unschedule("self");
        },
        0, "self");
    n->schedule(
        [&](float) {
            ++b;
            // Reusing its own key replaces the repeating timer while it runs: b reaches 1 at frame
            // 6 and 2 at frame 7, and nothing is left to fire at frame 12.
            n->scheduleOnce([&](float) { ++b; }, 0, "again");
        },
        0.1f, "again");
    frames(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, TimerMayDestroyItsNode) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int calls = 0;
    n->schedule(
        [&, n](float) {
            ++calls;
            // Leaving the scene may free the node while its own callback is still running, so the
            // scheduler must not touch it afterwards.
            n->removeFromParent();
        },
        0, "bye");
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s->childCount(), 0u);
}

TEST_F(SchedulerTest, PausedNodeLosesNoTime) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.5f, "p");
    frames(20);
    n->pause();
    frames(100);
    EXPECT_EQ(calls, 0);
    n->resume();
    // 20 frames before the pause and 9 after it make 29; the 30th completes 0.5 s. The 100 paused
    // frames count for nothing.
    frames(9);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NodeOffStageDoesNotTick) {
    Node* n = Node::create();
    // Without a parent, this handle keeps the node alive over the frames before it is added.
    RefPtr<Node> keep(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0, "k");
    Scene* s = runScene();
    frames(5);
    EXPECT_EQ(calls, 0);
    s->addChild(n);
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersAndUpdates) {
    Scene* s = runScene();
    Updater* u = Updater::make();
    s->addChild(u);
    u->scheduleUpdate();
    int calls = 0;
    u->schedule([&](float) { ++calls; }, 0, "k");
    director().pause();
    frames(5);
    EXPECT_EQ(u->updates, 0);
    EXPECT_EQ(calls, 0);
    director().resume();
    // One frame gives one call each: the paused frames are not made up for.
    frames(1);
    EXPECT_EQ(u->updates, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ClearDuringAFrameIsSafe) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int other = 0;
    // The timer clears the schedule it is being run from; b, due later in the same frame, must not
    // be reached.
    n->schedule([&](float) { director().scheduler().clear(); }, 0, "a");
    n->schedule([&](float) { ++other; }, 0, "b");
    frames(2);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(n->isScheduled("a"));
}

// Unscheduling one node, before or during a frame, leaves the other nodes'
// updates and timers in their order; its keys are free to use again.
TEST_F(SchedulerTest, UnschedulingOneNodeKeepsTheOthersInOrder) {
    struct Case {
        const char* name;
        bool duringFrame;
    };
    for (const Case& c : {Case{"between frames", false}, Case{"during a frame", true}}) {
        SCOPED_TRACE(c.name);
        Scene* s = runScene();
        std::vector<std::string> log;
        std::vector<Updater*> nodes;
        for (const char* label : {"a", "b", "c"}) {
            Updater* u = Updater::make(label, &log);
            s->addChild(u);
            u->scheduleUpdate(0);
            u->schedule([&log, label](float) { log.push_back(std::string(label) + "1"); }, 0, "t1");
            u->schedule([&log, label](float) { log.push_back(std::string(label) + "2"); }, 0, "t2");
            nodes.push_back(u);
        }
        if (c.duringFrame)
            nodes[0]->onUpdate = [&] { nodes[1]->unscheduleAll(); };
        else
            nodes[1]->unscheduleAll();
        frames(1);
        log.clear();
        // Otherwise, in the second case, a's update would remove the timer given to b below before
        // it could run.
        nodes[0]->onUpdate = nullptr;
        EXPECT_FALSE(nodes[1]->isScheduled("t1"));
        EXPECT_TRUE(nodes[2]->isScheduled("t1"));
        // A reused key does not get its old place back: the new timer goes after c's, so it is
        // logged last.
        nodes[1]->schedule([&log](float) { log.push_back("b again"); }, 0, "t1");
        frames(1);
        std::vector<std::string> want = {"a", "c", "a1", "a2", "c1", "c2", "b again"};
        EXPECT_EQ(log, want);
    }
}
