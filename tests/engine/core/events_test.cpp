/*
 * Checks who hears touches and keys, in what order, and what happens when listeners or their nodes
 * go away during delivery. The fixture runs one scene, and listen() attaches listeners that write
 * labelled lines into a shared list. A test feeds events straight to the dispatcher and compares
 * that list with the expected one. Touches follow a protocol: the return value of onBegan decides
 * whether a listener owns the touch, and the later callbacks go to owners.
 */
#include "engine/core/events.h"

#include "core_fixture.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class EventsTest : public CoreTest {
protected:
    void SetUp() override {
        // Has to come first, since it provides the clean Director on which the scene is then run.
        CoreTest::SetUp();
        scene_ = runScene();
    }
    EventDispatcher& events() { return director().events(); }

    // A listener that notes what it hears under a label.
    TouchListener* listen(Node* node, const std::string& label, bool claim, bool swallow) {
        auto* l = TouchListener::create();
        l->swallow = swallow;
        // The label and the claim are captured by value because the callback outlives this call.
        // The claim is what the dispatcher gets back as the answer to a new touch.
        l->onBegan = [this, label, claim](const Touch& t) {
            heard.push_back(label + " began");
            return claim;
        };
        l->onMoved = [this, label](const Touch& t) { heard.push_back(label + " moved"); };
        l->onEnded = [this, label](const Touch& t) { heard.push_back(label + " ended"); };
        l->onCancelled = [this, label](const Touch& t) { heard.push_back(label + " cancelled"); };
        events().addTouchListener(l, node);
        return l;
    }
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(EventsTest, NodeDrawnOnTopHearsFirst) {
    Node* back = child(scene_, 0);
    Node* front = child(scene_, 5);
    Node* frontChild = child(front, -1);  // drawn before front, after back
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(frontChild, "frontChild", false, false);
    events().touchBegan({0, 0});
    // The reverse of the drawing order back, frontChild, front. The child's z of -1 puts it
    // beneath its own parent, yet it stays above back because it belongs to front's subtree.
    std::vector<std::string> want = {"front began", "frontChild began", "back began"};
    EXPECT_EQ(heard, want);
}

TEST_F(EventsTest, SwallowingOwnerHidesTheTouch) {
    Node* back = child(scene_, 0);
    Node* front = child(scene_, 1);
    listen(back, "back", true, false);
    listen(front, "front", true, true);
    // Both listeners would claim, but front is asked first and swallows, so back does not even
    // hear the beginning.
    events().touchBegan({0, 0});
    events().touchMoved({1, 1});
    events().touchEnded({2, 2});
    std::vector<std::string> want = {"front began", "front moved", "front ended"};
    EXPECT_EQ(heard, want);
}

TEST_F(EventsTest, ListenerThatDoesNotClaimHidesNothing) {
    Node* back = child(scene_, 0);
    Node* front = child(scene_, 1);
    listen(back, "back", true, false);
    // Swallowing takes effect only together with a claim. Front answers false here, so the touch
    // goes on to back, and front hears nothing further.
    listen(front, "front", false, true);
    events().touchBegan({0, 0});
    events().touchEnded({0, 0});
    std::vector<std::string> want = {"front began", "back began", "back ended"};
    EXPECT_EQ(heard, want);
}

TEST_F(EventsTest, EveryNonSwallowingOwnerGetsTheRestOfTheTouch) {
    Node* back = child(scene_, 0);
    Node* front = child(scene_, 1);
    listen(back, "back", true, false);
    listen(front, "front", true, false);
    events().touchBegan({0, 0});
    // Both claimed without swallowing, so both own the touch and the cancel reaches them in the
    // same front to back order.
    events().touchCancelled();
    std::vector<std::string> want = {"front began", "back began", "front cancelled", "back cancelled"};
    EXPECT_EQ(heard, want);
}

TEST_F(EventsTest, TouchCarriesItsPoints) {
    Node* n = child(scene_);
    auto* l = TouchListener::create();
    Touch last;
    // The comma expression stores the touch and then claims it; without the claim the moved and
    // ended callbacks would not run.
    l->onBegan = [&](const Touch& t) { return last = t, true; };
    l->onMoved = [&](const Touch& t) { last = t; };
    l->onEnded = [&](const Touch& t) { last = t; };
    events().addTouchListener(l, n);
    events().touchBegan({10, 20});
    EXPECT_EQ(last.location, Vec2(10, 20));
    events().touchMoved({15, 25});
    EXPECT_EQ(last.previous, Vec2(10, 20));
    events().touchEnded({30, 40});
    EXPECT_EQ(last.location, Vec2(30, 40));
    // The previous point moves along with each event, here to the moved location (15, 25), while
    // the start stays at (10, 20) for the whole touch.
    EXPECT_EQ(last.previous, Vec2(15, 25));
    EXPECT_EQ(last.start, Vec2(10, 20));
}

TEST_F(EventsTest, OnlyNodesOnTheRunningSceneHear) {
    Node* loose = Node::create();
    // Keeps the node alive outside any scene, so its silence comes from being off stage and not
    // from being destroyed.
    RefPtr<Node> keep(loose);
    listen(loose, "loose", true, false);
    Scene* other = Scene::create();
    RefPtr<Scene> keepOther(other);
    listen(child(other), "other", true, false);
    Node* hidden = child(scene_);
    // Visibility does not filter touches. A listener that should ignore them while its node is
    // hidden has to check that itself.
    hidden->setVisible(false);
    listen(hidden, "hidden", true, false);
    events().touchBegan({0, 0});
    std::vector<std::string> want = {"hidden began"};
    EXPECT_EQ(heard, want);
}

TEST_F(EventsTest, DisabledListenerAndDispatcherHearNothing) {
    Node* n = child(scene_);
    TouchListener* l = listen(n, "n", true, false);
    l->enabled = false;
    events().touchBegan({0, 0});
    EXPECT_TRUE(heard.empty());
    l->enabled = true;
    // Switches off the whole dispatcher while the listener itself stays enabled, which tests the
    // two switches separately.
    events().setEnabled(false);
    events().touchBegan({0, 0});
    events().keyReleased(Key::Back);
    EXPECT_TRUE(heard.empty());
    events().setEnabled(true);
    events().touchBegan({0, 0});
    // One entry in total: the earlier touches were dropped, not saved up for when the dispatcher
    // came back on.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EventsTest, OwnerRemovedMidTouchHearsNoMore) {
    Node* n = child(scene_);
    listen(n, "n", true, false);
    events().touchBegan({0, 0});
    // Removal cleans the node up by default, which also unregisters its listener. The touch it
    // owned has to go on without it.
    n->removeFromParent();
    events().touchMoved({1, 1});
    events().touchEnded({1, 1});
    std::vector<std::string> want = {"n began"};
    EXPECT_EQ(heard, want);
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(EventsTest, ListenerMayRemoveItsOwnNodeWhileHearing) {
    // A popup closing itself on touch-up, the usual case.
    Node* popup = child(scene_, 10);
    auto* l = TouchListener::create();
    l->swallow = true;
    l->onBegan = [](const Touch&) { return true; };
    int ended = 0;
    l->onEnded = [&, popup](const Touch&) {
        ++ended;
        popup->removeFromParent();
    };
    events().addTouchListener(l, popup);
    // Drops the pool's references, so the scene's is the one that keeps the popup alive. Removing
    // it in onEnded can then free the node while its listener's callback is still executing, and
    // the dispatcher has to survive that.
    ReleasePool::instance().drain();
    events().touchBegan({0, 0});
    events().touchEnded({0, 0});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene_->childCount(), 0u);
}

TEST_F(EventsTest, EarlierListenerMayRemoveALaterOne) {
    Node* back = child(scene_, 0);
    Node* front = child(scene_, 1);
    listen(back, "back", true, false);
    auto* l = TouchListener::create();
    l->onBegan = [&, back](const Touch&) {
        // Front is asked first, when back is already due to hear the same touch. The dispatcher
        // must notice that back has left before it gets there.
        back->removeFromParent();
        return false;
    };
    events().addTouchListener(l, front);
    events().touchBegan({0, 0});
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, ListenerWithoutANodeHearsAfterTheScene) {
    // Registered before the node's listener but heard after it, so the order of registration does
    // not decide this.
    listen(nullptr, "global", false, false);
    listen(child(scene_), "node", false, false);
    events().touchBegan({0, 0});
    std::vector<std::string> want = {"node began", "global began"};
    EXPECT_EQ(heard, want);
}

TEST_F(EventsTest, KeysReachEveryKeyListenerTopFirst) {
    std::vector<std::string> keys;
    Node* back = child(scene_, 0);
    Node* front = child(scene_, 1);
    for (auto [node, label] : {std::pair<Node*, std::string>{back, "back"}, {front, "front"}}) {
        auto* k = KeyListener::create();
        // The label needs its own initialised capture because a structured binding cannot be
        // captured by plain name before C++20.
        k->onReleased = [&keys, label = label](Key key) {
            keys.push_back(label + (key == Key::Back ? " back" : " other"));
        };
        events().addKeyListener(k, node);
    }
    // The listeners set onReleased alone, so a key press leaves the list empty.
    events().keyPressed(Key::Back);
    EXPECT_TRUE(keys.empty());
    events().keyReleased(Key::Back);
    events().keyReleased(Key::Menu);
    // There is no claiming or swallowing for keys: each release goes to both listeners, front
    // first, before the next key is handled.
    std::vector<std::string> want = {"front back", "back back", "front other", "back other"};
    EXPECT_EQ(keys, want);
}

TEST_F(EventsTest, RemoveListenerAndDuplicates) {
    Node* n = child(scene_);
    TouchListener* l = listen(n, "n", true, false);
    // The same listener is added a second time. It must stay a single entry, or one removal would
    // leave a copy behind.
    events().addTouchListener(l, n);
    EXPECT_EQ(events().listenerCount(), 1u);
    events().removeListener(l);
    EXPECT_EQ(events().listenerCount(), 0u);
    events().touchBegan({0, 0});
    EXPECT_TRUE(heard.empty());
}
