/*
 * Checks nodes on their own and in a running scene: transforms, child order and ownership, life
 * cycle, and drawing. Transform tests compare points against positions worked out by hand.
 * Ownership tests count references, where a new node starts with one held by the release pool and
 * a parent adds its own. Life cycle tests remove nodes with or without cleanup and look at what is
 * left of their actions, timers and listeners, while drawing tests call visit() directly and read
 * the recorded vertices.
 */
#include "engine/core/node.h"

#include "core_fixture.h"
#include "engine/core/actions.h"

using namespace engine;
using coretest::Box;
using coretest::CoreTest;
using coretest::RecordingRenderer;

namespace {

// Compares with a tolerance because rotation goes through sine and cosine, which leave small
// rounding errors even at 90 degrees.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class NodeTest : public CoreTest {};

}  // namespace

TEST_F(NodeTest, DefaultsAreNeutral) {
    Node* n = Node::create();
    EXPECT_EQ(n->position(), Vec2(0, 0));
    EXPECT_EQ(n->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->scale(), 1);
    EXPECT_EQ(n->rotation(), 0);
    EXPECT_EQ(n->opacity(), 255);
    EXPECT_TRUE(n->visible());
    EXPECT_EQ(n->tag(), -1);
    EXPECT_EQ(n->zOrder(), 0);
    EXPECT_FALSE(n->isRunning());
    EXPECT_STREQ(n->typeName(), "Node");
}

// Where points of a node land in its parent, case by case.
TEST_F(NodeTest, NodeToParentPlacesTheAnchorOnThePosition) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float sx, sy, rotation;
        Vec2 local, expected;
    };
    // Each point is taken relative to the anchor, scaled, rotated and then moved to the position.
    // In "scale about anchor" the anchor is at (5, 10), so the corner (0, 0) is (-5, -10) from it,
    // becomes (-10, -30) after scaling by 2 and 3, and lands at (90, 20).
    const Case cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {3, 4}},
        {"translate", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {103, 54}},
        {"anchor centre", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {5, 10}, {100, 50}},
        {"anchor corner", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {0, 0}, {95, 40}},
        {"scale about anchor", {100, 50}, {0.5f, 0.5f}, {10, 20}, 2, 3, 0, {0, 0}, {90, 20}},
        {"mirror x", {0, 0}, {0.5f, 0}, {10, 10}, -1, 1, 0, {10, 0}, {-5, 0}},
        // Clockwise with y up: +x turns to -y.
        {"rotate 90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotate 90 clockwise, y axis", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {0, 1}, {1, 0}},
        {"rotate -90", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, {1, 0}, {0, 1}},
        {"rotate about anchor", {50, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 180, {0, 0}, {55, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each case, so no setting carries over from the one before.
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectNear(n->nodeToParent().apply(c.local), c.expected);
    }
}

TEST_F(NodeTest, WorldTransformFollowsChangesAboveIt) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    mid->setPosition(10, 0);
    leaf->setPosition(1, 1);
    expectNear(leaf->worldPosition(), {11, 1});
    expectNear(leaf->convertToWorldSpace({0, 0}), {11, 1});
    // The cached world transform is refreshed when an ancestor changes.
    root->setPosition(100, 100);
    expectNear(leaf->convertToWorldSpace({0, 0}), {111, 101});
    root->setScale(2);
    // The root's scale applies to everything below it: the leaf is (11, 1) from the root, doubled
    // to (22, 2), plus the root's (100, 100).
    expectNear(leaf->convertToWorldSpace({0, 0}), {122, 102});
    mid->setRotation(90);
    // A clockwise quarter turn takes the leaf's (1, 1) to (1, -1). Adding mid's (10, 0) gives (11,
    // -1), doubling gives (22, -2), and the root's offset makes it (122, 98).
    expectNear(leaf->convertToWorldSpace({0, 0}), {122, 98});
    // Round trip.
    Vec2 w = leaf->convertToWorldSpace({3, 7});
    expectNear(leaf->convertToNodeSpace(w), {3, 7});
}

TEST_F(NodeTest, MovingANodeToAnotherParentRefreshesItsWorld) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->setPosition(10, 10);
    b->setPosition(500, 500);
    Node* child = Node::create();
    a->addChild(child);
    // Reads the world position once before the move, so that a stale cached value would show up in
    // the checks after it.
    expectNear(child->worldPosition(), {10, 10});
    // The parent's reference goes away on removal; this one keeps the child until it has its new
    // parent.
    RefPtr<Node> keep(child);
    child->removeFromParent();
    // Without a parent, the node's own space is all that is left, and its position is still the
    // origin.
    expectNear(child->convertToWorldSpace({0, 0}), {0, 0});
    b->addChild(child);
    expectNear(child->convertToWorldSpace({0, 0}), {500, 500});
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    n->setScale(2);
    // The scaled size is 200 x 100 and the anchor is the centre, so the origin is (200 - 100, 300
    // - 50).
    EXPECT_EQ(n->boundingBox(), Rect(100, 250, 200, 100));
    n->setRotation(90);
    Rect r = n->boundingBox();
    EXPECT_NEAR(r.origin.x, 150, 1e-3);
    EXPECT_NEAR(r.origin.y, 200, 1e-3);
    // A quarter turn swaps the sides about the same centre: 100 x 200 around (200, 300) starts at
    // (150, 200).
    EXPECT_NEAR(r.size.width, 100, 1e-3);
    EXPECT_NEAR(r.size.height, 200, 1e-3);
}

TEST_F(NodeTest, ParentRetainsChildrenAndReleasesThemOnRemoval) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    EXPECT_EQ(child->refCount(), 1);  // the release pool's
    parent->addChild(child);
    EXPECT_EQ(child->refCount(), 2);
    EXPECT_EQ(child->parent(), parent.get());
    // Takes away the pool's reference, which leaves the parent as the sole owner.
    ReleasePool::instance().drain();
    EXPECT_EQ(child->refCount(), 1);
    // A second owner is needed here, because removal drops the parent's reference and would
    // otherwise free the child before the checks.
    RefPtr<Node> watch(child);
    parent->removeChild(child);
    EXPECT_EQ(child->refCount(), 1);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    p->addChild(a, 1);
    p->addChild(b, 0);
    p->addChild(c, 1);
    p->addChild(d, -1);
    // a and c share z 1 and stay in the order in which they were added; b and d sort ahead of them
    // by z alone.
    std::vector<Node*> want = {d, b, a, c};
    EXPECT_EQ(p->children(), want);
    // A changed z makes the child the last of its new z.
    a->setZOrder(0);
    want = {d, b, a, c};
    EXPECT_EQ(p->children(), want);
    b->setZOrder(1);
    // b joins z 1 behind a and c although it was added before c, so what counts is when a child
    // got its z, not when it was first added.
    want = {d, a, c, b};
    EXPECT_EQ(p->children(), want);
    // Setting the same z changes nothing.
    c->setZOrder(1);
    EXPECT_EQ(p->children(), want);
}

TEST_F(NodeTest, AddChildTakesZTagAndName) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    c->setZOrder(7);
    p->addChild(a, 3, 42);
    p->addChild(b, 4, std::string("bee"));
    // Added without a z, the child keeps the 7 it was given beforehand instead of falling back to
    // 0.
    p->addChild(c);
    EXPECT_EQ(a->zOrder(), 3);
    EXPECT_EQ(a->tag(), 42);
    EXPECT_EQ(b->name(), "bee");
    EXPECT_EQ(c->zOrder(), 7);
    EXPECT_EQ(p->childByTag(42), a);
    EXPECT_EQ(p->childByName("bee"), b);
    EXPECT_EQ(p->childByTag(1), nullptr);
    p->removeChildByTag(42);
    p->removeChildByName("bee");
    EXPECT_EQ(p->childCount(), 1u);
}

TEST_F(NodeTest, AddChildRefusesNullSelfAndSecondParent) {
    Node* p = Node::create();
    Node* q = Node::create();
    Node* c = Node::create();
    p->addChild(nullptr);
    // Accepting a node as its own child would make a cycle, and walks up or down the tree would
    // not end.
    p->addChild(p);
    p->addChild(c);
    // A child has one parent at a time. The call is refused and logged, and the child stays with
    // p; it has to be removed before it can move.
    q->addChild(c);
    EXPECT_EQ(c->parent(), p);
    EXPECT_EQ(q->childCount(), 0u);
    EXPECT_EQ(p->childCount(), 1u);
    EXPECT_TRUE(logged("already has a parent"));
}

TEST_F(NodeTest, FindByNameSearchesTheSubtreeDepthFirst) {
    Node* root = Node::create();
    root->setName("root");
    Node* a = Node::create();
    Node* a1 = Node::create();
    Node* b = Node::create();
    a1->setName("target");
    b->setName("target");
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    // Both a1 and b carry the name. The search goes all the way down a's branch before it looks at
    // b, so the deeper node wins.
    EXPECT_EQ(root->findByName("target"), a1);
    EXPECT_EQ(root->findByName("root"), root);
    EXPECT_EQ(root->findByName("nothing"), nullptr);
    // The direct lookup does not descend, so it passes over a1 and finds b.
    EXPECT_EQ(root->childByName("target"), b);
}

TEST_F(NodeTest, SceneIsTheRootWhenItIsAScene) {
    Scene* s = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    s->addChild(a);
    a->addChild(b);
    EXPECT_EQ(b->scene(), s);
    Node* loose = Node::create();
    // The root of a lone node is the node itself, which is not a scene, so the answer is null.
    EXPECT_EQ(loose->scene(), nullptr);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Scene* s = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    // The subtree is put together off stage, so b can start running only by way of a entering the
    // scene.
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    s->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // Keeps a, and b through it, alive after the removal so that their state can still be read.
    RefPtr<Node> keep(a);
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeTest, ExitCallbackRunsBeforeOnExit) {
    std::vector<std::string> order;
    struct Probe : Node {
        std::vector<std::string>* order = nullptr;
        void onExit() override {
            order->push_back("onExit");
            Node::onExit();
        }
    };
    Scene* s = runScene();
    auto* p = new Probe();
    p->order = &order;
    p->releaseLater();
    // The callback is separate from the virtual method and is expected first, so it sees the node
    // before onExit() has changed anything.
    p->onExitCallback = [&] { order.push_back("callback"); };
    s->addChild(p);
    p->removeFromParent();
    std::vector<std::string> want = {"callback", "onExit"};
    EXPECT_EQ(order, want);
}

TEST_F(NodeTest, CleanupStopsActionsTimersAndListeners) {
    Scene* s = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    s->addChild(a);
    // Everything is attached to the grandchild while the removal is done on its parent, which
    // shows that cleanup goes down the whole subtree.
    b->runAction(MoveBy::create(1, {10, 0}));
    b->schedule([](float) {}, 0.5f, "tick");
    auto* l = TouchListener::create();
    director().events().addTouchListener(l, b);
    EXPECT_EQ(b->runningActionCount(), 1u);
    EXPECT_TRUE(b->isScheduled("tick"));
    EXPECT_EQ(director().events().listenerCount(), 1u);
    RefPtr<Node> keep(a);
    a->removeFromParent(true);
    EXPECT_EQ(b->runningActionCount(), 0u);
    EXPECT_FALSE(b->isScheduled("tick"));
    EXPECT_EQ(director().events().listenerCount(), 0u);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsForLater) {
    Scene* s = runScene();
    Node* a = Node::create();
    s->addChild(a);
    a->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_NEAR(a->positionX(), 30, 1e-3);
    RefPtr<Node> keep(a);
    // Skips cleanup, so the action stays with the node but is paused while the node is off stage.
    a->removeFromParent(false);
    frames(10);  // off stage: paused
    EXPECT_NEAR(a->positionX(), 30, 1e-3);
    s->addChild(a);
    frames(30);
    // 30 frames before the removal and 30 after make up the full second. The 10 frames in between
    // did not count, and the action did not start over.
    EXPECT_NEAR(a->positionX(), 60, 1e-3);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoEntriesBehind) {
    {
        Node* n = Node::create();
        n->runAction(MoveBy::create(1, {1, 1}));
        n->schedule([](float) {}, 0, "k");
        // Actions, timers, updates and listeners refer to their node without owning it. If one of
        // them held a reference, the drain below would not free the node.
        n->scheduleUpdate();
        director().events().addTouchListener(TouchListener::create(), n);
        ReleasePool::instance().drain();  // n is freed here
    }
    EXPECT_EQ(director().events().listenerCount(), 0u);
    // An entry left behind in one of those lists would be run here against a freed node.
    frames(3);  // nothing dangles
}

TEST_F(NodeTest, RemoveAllChildrenReleasesEveryChild) {
    Scene* s = runScene();
    std::vector<RefPtr<Node>> watch;
    for (int i = 0; i < 5; ++i) {
        Node* c = Node::create();
        s->addChild(c);
        watch.emplace_back(c);
    }
    // Without this the pool would still hold each child, and the counts below would be 2 instead
    // of 1.
    ReleasePool::instance().drain();
    s->removeAllChildren();
    EXPECT_EQ(s->childCount(), 0u);
    for (auto& c : watch) {
        EXPECT_EQ(c->refCount(), 1);
        EXPECT_FALSE(c->isRunning());
        EXPECT_EQ(c->parent(), nullptr);
    }
}

TEST_F(NodeTest, ExitCallbackMayRemoveASibling) {
    Scene* s = runScene();
    Node* holder = Node::create();
    s->addChild(holder);
    Node* a = Node::create();
    Node* b = Node::create();
    holder->addChild(a);
    holder->addChild(b);
    // The callback runs while the holder is passing the exit on to its children, so the child list
    // shrinks in the middle of that walk. The walk has to cope with it and must not touch b
    // through a stale entry.
    a->onExitCallback = [b] { b->removeFromParent(); };
    holder->removeFromParent();
    EXPECT_EQ(s->childCount(), 0u);
}

TEST_F(NodeTest, VisitDrawsNegativeZThenSelfThenTheRest) {
    std::vector<std::string> order;
    RecordingRenderer r;
    Box* root = Box::create("root", &order);
    root->addChild(Box::create("plus2", &order), 2);
    root->addChild(Box::create("minus1", &order), -1);
    root->addChild(Box::create("zero", &order), 0);
    Box* hidden = Box::create("hidden", &order);
    // Hides the whole branch: the visible box beneath it is skipped too, although its own flag was
    // never changed.
    hidden->setVisible(false);
    hidden->addChild(Box::create("under hidden", &order));
    root->addChild(hidden, 1);
    root->visit(r, 255);
    // Children with a negative z are drawn before their parent and so appear behind it. The others
    // follow the parent in z order, which is not the order of adding.
    std::vector<std::string> want = {"minus1", "root", "zero", "plus2"};
    EXPECT_EQ(order, want);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhereAsked) {
    RecordingRenderer r;
    Box* parent = Box::create("p");
    Box* child = Box::create("c");
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    // The displayed opacity is worked out during a visit, so each change needs another visit
    // before it can be read.
    parent->visit(r, 255);
    EXPECT_EQ(parent->displayedOpacity(), 128);
    // Without cascading the parent's 128 stops at the parent, and the child shows its own 255.
    EXPECT_EQ(child->displayedOpacity(), 255);
    parent->setCascadeOpacity(true);
    parent->visit(r, 255);
    EXPECT_EQ(child->displayedOpacity(), 128);
    child->setOpacity(128);
    parent->visit(r, 255);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, which is
    // stored as 64.
    EXPECT_EQ(child->displayedOpacity(), 64);
    // The child is drawn after its parent, so the last recorded draw is the child's. This confirms
    // that the value reaches the vertices as well as the getter.
    EXPECT_EQ(r.draws.back().vertices[0].color.a, 64);
}

TEST_F(NodeTest, DrawUsesTheWorldTransform) {
    RecordingRenderer r;
    Box* root = Box::create("root");
    Box* child = Box::create("child");
    child->setContentSize({10, 10});
    child->setPosition(100, 200);
    root->setPosition(5, 5);
    root->addChild(child);
    root->visit(r, 255);
    // The root has no content size but still issues its draw call, which puts the child at index
    // 1.
    ASSERT_EQ(r.draws.size(), 2u);
    expectNear(r.draws[1].vertices[0].pos, {105, 205});
    // Vertex 2 is the corner opposite the origin: root (5, 5) plus child (100, 200) plus its size
    // (10, 10).
    expectNear(r.draws[1].vertices[2].pos, {115, 215});
}
