/*
 * Runs actions on nodes in a live scene and checks where the nodes end up, which frame callbacks
 * fire on and when actions leave their node. A test builds an action, hands it to runAction and
 * steps the director frame by frame; actions move on only through those steps. The counts rest on
 * 60 frames to the second, so 0.1 s is 6 frames. Composite actions pass time on to their parts,
 * and pausing, stopping or removing a node affects what it runs.
 */
#include "engine/core/actions.h"

#include "core_fixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

// Gives tests a running scene with one plain node in it. The node must be in the scene for its
// actions to step.
class ActionsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

}  // namespace

// After 59 frames the action is still running; the 60th lands on the target exactly, compared
// without tolerance, and the action is gone in that same frame.
TEST_F(ActionsTest, MoveToArrivesAfterExactlyItsFrames) {
    node_->runAction(MoveTo::create(1.0f, {60, 120}));
    frames(30);
    EXPECT_NEAR(node_->positionX(), 30, 1e-3);
    EXPECT_NEAR(node_->positionY(), 60, 1e-3);
    frames(29);
    EXPECT_EQ(node_->runningActionCount(), 1u);
    frames(1);
    EXPECT_EQ(node_->position(), Vec2(60, 120));
    EXPECT_EQ(node_->runningActionCount(), 0u);
}

// The start values differ from a node's defaults so that relative and absolute actions can be told
// apart. ScaleBy 3 turns 0.5 into 1.5, and RotateBy 450 turns 10 into 460 without wrapping.
// RotateTo 350 goes back 20 degrees from 10 and ends on -10. The last BezierBy point is an offset,
// giving (150, 100), while the last BezierTo point is the destination itself.
TEST_F(ActionsTest, EveryTimedActionEndsOnItsValue) {
    struct Case {
        const char* what;
        // A factory, so the action is built just before its own node runs it.
        std::function<TimedAction*()> make;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {10, -20});
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(110, 80)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2, 3); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->scaleX(), 2);
             EXPECT_FLOAT_EQ(n->scaleY(), 3);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 3); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 1.5f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 450); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 460); }},
        {"RotateTo short way", [] { return RotateTo::create(0.5f, 350); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), -10); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 77); }, [](Node* n) { EXPECT_EQ(n->opacity(), 77); }},
        {"TintTo",
         [] {
             return TintTo::create(0.5f, Color3{10, 20, 30});
         },
         [](Node* n) {
             EXPECT_EQ(n->color(), (Color3{10, 20, 30}));
         }},
        {"BezierBy",
         [] {
             return BezierBy::create(0.5f, {{0, 50}, {50, 50}, {50, 0}});
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(150, 100)); }},
        {"BezierTo",
         [] {
             return BezierTo::create(0.5f, {{0, 50}, {50, 50}, {7, 8}});
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(7, 8)); }},
        {"Place",
         [] {
             return Place::create({1, 2});
         },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(1, 2)); }},
        {"Hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->visible()); }},
        {"Blink", [] { return Blink::create(0.5f, 3); }, [](Node* n) { EXPECT_TRUE(n->visible()); }},
        {"ExpoIn",
         [] {
             return Ease::create(MoveBy::create(0.5f, {40, 0}), EaseCurve::ExpoIn);
         },
         [](Node* n) { EXPECT_FLOAT_EQ(n->positionX(), 140); }},
        {"ExpoOut",
         [] {
             return Ease::create(MoveBy::create(0.5f, {40, 0}), EaseCurve::ExpoOut);
         },
         [](Node* n) { EXPECT_FLOAT_EQ(n->positionX(), 140); }},
        {"QuartOut",
         [] {
             return Ease::create(MoveBy::create(0.5f, {40, 0}), EaseCurve::QuartOut);
         },
         [](Node* n) { EXPECT_FLOAT_EQ(n->positionX(), 140); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        scene_->addChild(n);
        n->setPosition(100, 100);
        n->setScale(0.5f);
        n->setRotation(10);
        n->setOpacity(100);
        TimedAction* a = c.make();
        ASSERT_NE(a, nullptr);
        n->runAction(a);
        // 30 frames cover the 0.5 s actions exactly. Place and Hide have no length and are
        // finished well before that.
        frames(30);
        EXPECT_EQ(n->runningActionCount(), 0u);
        c.check(n);
    }
}

TEST_F(ActionsTest, EaseCurvesMeetTheirEnds) {
    // Relies on BackInOut being the last enumerator and on the values running from 0 without gaps;
    // a curve added after it would not be checked.
    for (int i = 0; i <= static_cast<int>(EaseCurve::BackInOut); ++i) {
        auto curve = static_cast<EaseCurve>(i);
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(ease(curve, 0), 0);
        EXPECT_FLOAT_EQ(ease(curve, 1), 1);
    }
    EXPECT_LT(ease(EaseCurve::ExpoIn, 0.5f), 0.05f);
    EXPECT_GT(ease(EaseCurve::ExpoOut, 0.5f), 0.95f);
    // Quartic ease-out is 1 - (1 - t)^4, so at one half it is 1 - 0.0625.
    EXPECT_NEAR(ease(EaseCurve::QuartOut, 0.5f), 1 - 0.0625f, 1e-6);
    EXPECT_NEAR(ease(EaseCurve::ExpoInOut, 0.5f), 0.5f, 1e-6);
}

// The delay ends on frame 6, the 12-frame move on 18 and the last delay on 21. Callbacks take no
// frame of their own: each fires in the frame its predecessor ends. Any time left over goes to the
// next part, or the later numbers would slip.
TEST_F(ActionsTest, SequenceHandsTheRestOfAFrameOn) {
    std::vector<int> at;
    int frame = 0;
    node_->runAction(Sequence::create({
        Delay::create(0.1f),
        Callback::create([&] { at.push_back(frame); }),
        MoveBy::create(0.2f, {12, 0}),
        Callback::create([&] { at.push_back(frame); }),
        Delay::create(0.05f),
        Callback::create([&] { at.push_back(frame); }),
    }));
    // `frame` is declared outside the loop because the callbacks read it by reference. Counting
    // from 1 makes it the number of the step in progress.
    for (frame = 1; frame <= 30; ++frame) {
        director().mainLoop(kFrame);
        if (frame == 9) {
            EXPECT_NEAR(node_->positionX(), 3, 1e-3);  // 3 frames into the move
        }
    }
    std::vector<int> want = {6, 18, 21};
    EXPECT_EQ(at, want);
    EXPECT_FLOAT_EQ(node_->positionX(), 12);
}

TEST_F(ActionsTest, SequenceOfInstantsRunsAllInOneFrame) {
    int calls = 0;
    node_->runAction(
        Sequence::create({Callback::create([&] { ++calls; }), Callback::create([&] { ++calls; })}));
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node_->runningActionCount(), 0u);
}

// At frame 30 the move is done and the scale is halfway from 1 to 2, so the spawn still counts as
// one running action until frame 60.
TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    node_->runAction(Spawn::create({MoveBy::create(0.5f, {30, 0}), ScaleTo::create(1.0f, 2)}));
    frames(30);
    EXPECT_FLOAT_EQ(node_->positionX(), 30);
    EXPECT_NEAR(node_->scale(), 1.5f, 1e-4);
    EXPECT_EQ(node_->runningActionCount(), 1u);
    frames(30);
    EXPECT_FLOAT_EQ(node_->scale(), 2);
    EXPECT_EQ(node_->runningActionCount(), 0u);
}

// A round is 6 frames, so 17 frames complete two and the 18th completes the third. Each round
// moves on from where the last one ended, which adds up to x 3.
TEST_F(ActionsTest, RepeatRestartsTheAction) {
    int calls = 0;
    node_->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {1, 0}), Callback::create([&] { ++calls; })}), 3));
    frames(17);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node_->positionX(), 3);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, RepeatForeverNeverEnds) {
    // Up 10 in 1 s, down 10 in 1 s, 0.2 s pause: the bobbing bonus item.
    node_->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1, {0, 10}), MoveBy::create(1, {0, -10}), Delay::create(0.2f)})));
    frames(60);
    EXPECT_NEAR(node_->positionY(), 10, 1e-3);
    frames(60);
    EXPECT_NEAR(node_->positionY(), 0, 1e-3);
    // One cycle is 60 + 60 + 12 = 132 frames. These 72 finish the pause and the next rise, so the
    // node is at the top again.
    frames(12 + 60);
    EXPECT_NEAR(node_->positionY(), 10, 1e-3);
    // Ten whole cycles return to the same point. The wider tolerance leaves room for rounding that
    // builds up over 1320 frames.
    frames(132 * 10);
    EXPECT_NEAR(node_->positionY(), 10, 1e-2);
    EXPECT_EQ(node_->runningActionCount(), 1u);
}

// A repeated action without length uses up no time, so repeating until the frame's time is spent
// would not end. One run per frame is the limit.
TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node_->runAction(RepeatForever::create(Callback::create([&] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

// 150 frames are 2.5 s, so two full turns of 90 and half of a third give 225. The angle is carried
// over each restart.
TEST_F(ActionsTest, TurningForever) {
    node_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(150);
    EXPECT_NEAR(node_->rotation(), 225, 1e-2);
}

// Both moves contribute their own change, so the peak is 100 + 5 + 5 = 110. If each set a position
// from its own start, the result would be 105.
TEST_F(ActionsTest, ConcurrentMovesAddUp) {
    // Two ripples reach the same bubble: out and back twice, ending at rest.
    auto ripple = [] {
        return Sequence::create({MoveBy::create(0.1f, {5, 0}), MoveBy::create(0.1f, {-5, 0})});
    };
    node_->setPosition(100, 100);
    node_->runAction(ripple());
    node_->runAction(ripple());
    frames(6);
    EXPECT_NEAR(node_->positionX(), 110, 1e-3);
    frames(6);
    EXPECT_NEAR(node_->positionX(), 100, 1e-3);
}

TEST_F(ActionsTest, NodeCallbackGetsTheNode) {
    Node* seen = nullptr;
    node_->runAction(NodeCallback::create([&](Node* n) { seen = n; }));
    frames(1);
    EXPECT_EQ(seen, node_);
}

TEST_F(ActionsTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    int after = 0;
    Node* child = Node::create();
    scene_->addChild(child);
    bool destroyed = false;
    struct Flag : Object {
        bool* f;
        explicit Flag(bool* p) : f(p) {}
        ~Flag() override { *f = true; }
    };
    RefPtr<Flag> flag(new Flag(&destroyed));
    // Gives up the reference that came with `new`, so that RefPtrs alone keep the object alive.
    flag->release();
    // The last callback holds a copy of `flag`, which ties the object's life to the sequence.
    // RemoveSelf runs on frame 6 and must stop that callback from being reached.
    child->runAction(Sequence::create(
        {Delay::create(0.1f), RemoveSelf::create(), Callback::create([&, flag] { ++after; })}));
    // From here the callback's copy is the last reference, so `destroyed` turns true when the
    // sequence is freed.
    flag.reset();
    frames(6);
    EXPECT_EQ(scene_->childCount(), 1u);  // only node_
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(destroyed);  // the sequence (and its callback) went with the node
    // Further steps must cope with an action and a node that went away in the middle of a frame.
    // `child` must not be used here.
    frames(5);
}

// Halfway through, the action tagged 7 is taken off. Its x stays at the 30 reached so far, without
// jumping back or to the end, while the other move finishes at 60.
TEST_F(ActionsTest, StopByTagStopsOnlyThatAction) {
    Action* a = node_->runAction(MoveBy::create(1, {60, 0}));
    a->setTag(7);
    Action* b = node_->runAction(MoveBy::create(1, {0, 60}));
    b->setTag(8);
    EXPECT_EQ(node_->actionByTag(7), a);
    frames(30);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->actionByTag(7), nullptr);
    frames(30);
    EXPECT_NEAR(node_->positionX(), 30, 1e-3);
    EXPECT_NEAR(node_->positionY(), 60, 1e-3);
}

// The first callback stops the very sequence that is running it. The second callback must then not
// fire, though it is due in the same frame, and the separate move goes as well.
TEST_F(ActionsTest, CallbackMayStopAllActionsOfItsNode) {
    int after = 0;
    node_->runAction(Sequence::create(
        {Callback::create([&] { node_->stopAllActions(); }), Callback::create([&] { ++after; })}));
    node_->runAction(MoveBy::create(1, {60, 0}));
    frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->runningActionCount(), 0u);
}

// The callback fires in frame 1, but the move it starts gets no time from that frame. Its two
// frames are the next two, giving x 0, 1 and 2.
TEST_F(ActionsTest, ActionStartedByAnActionStepsFromTheNextFrame) {
    node_->runAction(Callback::create([&] { node_->runAction(MoveBy::create(kFrame * 2, {2, 0})); }));
    frames(1);
    EXPECT_EQ(node_->positionX(), 0);
    frames(1);
    EXPECT_NEAR(node_->positionX(), 1, 1e-4);
    frames(1);
    EXPECT_FLOAT_EQ(node_->positionX(), 2);
}

TEST_F(ActionsTest, ActionOnANodeOffStageWaitsForIt) {
    Node* n = Node::create();
    // Without a parent the node needs this reference to stay alive until it is added to the scene.
    RefPtr<Node> keep(n);
    n->runAction(MoveBy::create(0.5f, {30, 0}));
    // Time off stage is not saved up: the move still takes its full 30 frames after addChild.
    frames(10);
    EXPECT_EQ(n->positionX(), 0);
    scene_->addChild(n);
    frames(30);
    EXPECT_FLOAT_EQ(n->positionX(), 30);
}

TEST_F(ActionsTest, PausedNodeHoldsItsActions) {
    node_->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    node_->pause();
    frames(30);
    EXPECT_NEAR(node_->positionX(), 30, 1e-3);
    // Started while paused: also held.
    node_->runAction(MoveBy::create(1, {0, 60}));
    frames(30);
    EXPECT_EQ(node_->positionY(), 0);
    node_->resume();
    // The first move needs 30 more frames and the second its full 60, so this covers both. Neither
    // skips ahead to make up for the pause.
    frames(60);
    EXPECT_FLOAT_EQ(node_->positionX(), 60);
    EXPECT_FLOAT_EQ(node_->positionY(), 60);
}

// An action object serves one node at a time. The second runAction therefore starts a copy, tag
// included, and returns it, so callers must keep the returned pointer if they want to reach the
// action that really runs.
TEST_F(ActionsTest, RunningARunningActionRunsACopy) {
    Node* other = Node::create();
    scene_->addChild(other);
    Action* move = MoveBy::create(0.5f, {30, 0});
    move->setTag(3);
    Action* first = node_->runAction(move);
    Action* second = other->runAction(move);
    EXPECT_EQ(first, move);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, move);
    EXPECT_EQ(second->tag(), 3);
    frames(30);
    EXPECT_FLOAT_EQ(node_->positionX(), 30);
    EXPECT_FLOAT_EQ(other->positionX(), 30);
}

TEST_F(ActionsTest, CloneIsAFreshCopy) {
    auto* seq = Sequence::create({MoveBy::create(0.1f, {6, 0}), FadeTo::create(0.1f, 0)});
    node_->runAction(seq);
    frames(3);
    Node* other = Node::create();
    scene_->addChild(other);
    // The original is 3 frames in, yet the clone starts from the beginning and needs the full 12
    // frames for its two parts. Its move also starts from the other node's position.
    other->runAction(seq->clone());
    frames(12);
    EXPECT_FLOAT_EQ(node_->positionX(), 6);
    EXPECT_FLOAT_EQ(other->positionX(), 6);
    EXPECT_EQ(other->opacity(), 0);
}

// The ease bends the progress of the sequence as a whole. When it ends on frame 18, progress must
// reach the end of the last part, or the callback there would be lost.
TEST_F(ActionsTest, EasedSequenceFinishesEveryPart) {
    int calls = 0;
    node_->runAction(
        Ease::create(Sequence::create({MoveBy::create(0.3f, {30, 0}), Callback::create([&] { ++calls; })}),
                     EaseCurve::ExpoOut));
    frames(18);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node_->positionX(), 30);
}

// A sequence drops null parts and its length counts the rest. The repeats have nothing to run
// without an inner action, so they return null, and runAction passes null through.
TEST_F(ActionsTest, NullPartsAreSkipped) {
    auto* seq = Sequence::create({nullptr, MoveBy::create(0.1f, {6, 0}), nullptr});
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->duration(), 0.1f);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(node_->runAction(nullptr), nullptr);
}

// Each half-second delay is 30 frames, so 100 of them end on frame 3000. Small rounding errors at
// each handover would add up and push the callback to a neighbouring frame.
TEST_F(ActionsTest, LongSequencesStayOnTheFrame) {
    // 100 half-second steps: the last callback still lands on frame 3000.
    std::vector<TimedAction*> parts;
    parts.reserve(101);
    for (int i = 0; i < 100; ++i) parts.push_back(Delay::create(0.5f));
    int firedAt = -1, frame = 0;
    parts.push_back(Callback::create([&] { firedAt = frame; }));
    node_->runAction(Sequence::create(parts));
    // The extra 100 frames let a late callback show the frame it fired on instead of leaving -1.
    for (frame = 1; frame <= 3100; ++frame) director().mainLoop(kFrame);
    EXPECT_EQ(firedAt, 3000);
}

// Stopping one node's actions, before or during a frame, leaves every other
// node's actions running in the order they were started.
TEST_F(ActionsTest, StoppingOneNodeKeepsTheOthersInArrivalOrder) {
    struct Case {
        const char* name;
        bool duringFrame;
    };
    for (const Case& c : {Case{"between frames", false}, Case{"during a frame", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        std::vector<Node*> nodes;
        for (int i = 0; i < 4; ++i) {
            Node* n = Node::create();
            scene_->addChild(n);
            nodes.push_back(n);
        }
        // Interleaved: a0 b0 c0 d0 a1 b1 c1 d1.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 4; ++i) {
                // The letter names the node and the digit the round, so "c1" is the third node's
                // second action. The callback copies the label, which ends with this iteration,
                // but refers to the shared log.
                std::string label = std::string(1, static_cast<char>('a' + i)) + std::to_string(round);
                nodes[static_cast<std::size_t>(i)]->runAction(
                    RepeatForever::create(Callback::create([&log, label] { log.push_back(label); })));
            }
        // Added after the eight repeating actions, so in the first case with `duringFrame` it
        // stops the second node while the frame's actions are being stepped.
        if (c.duringFrame)
            nodes[0]->runAction(Callback::create([&] { nodes[1]->stopAllActions(); }));
        else
            nodes[1]->stopAllActions();
        // The first frame lets that stop take effect, and what it logged is thrown away. The
        // second shows the order that remains.
        frames(1);
        log.clear();
        frames(1);
        std::vector<std::string> want = {"a0", "c0", "d0", "a1", "c1", "d1"};
        EXPECT_EQ(log, want);
        EXPECT_EQ(nodes[1]->runningActionCount(), 0u);
        EXPECT_EQ(nodes[2]->runningActionCount(), 2u);
        // The repeating callbacks refer to this pass's log, so they must be gone before it is
        // destroyed. It also keeps their nodes out of the next case.
        for (Node* n : nodes) n->removeFromParent();
    }
}
