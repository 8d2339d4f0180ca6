/*
 * Checks how ClippingNode clips its children by a stencil node, using a renderer that records
 * calls instead of drawing. The tests visit a small node tree and compare the recorded order,
 * textures and corner positions; the last one runs a scene through the Director to follow the
 * stencil on and off stage.
 */
#include "engine/render/clipping_node.h"

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/recording_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class ClippingNodeTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // At 2 x 2 the box reaches one unit to each side of its position, which keeps the corner
        // sums below simple.
        writePng("box.png", 2, 2);
        writePng("cover.png", 8, 8);
    }
    RecordingRenderer renderer;
};

TEST_F(ClippingNodeTest, DrawsTheStencilThenTheChildrenInsideTheClip) {
    RefPtr<Sprite> box = Sprite::createWithFile("box.png");  // outlives its turn as the stencil
    ClippingNode* clip = ClippingNode::create(box.get());
    Sprite* cover = Sprite::createWithFile("cover.png");
    clip->addChild(cover);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);

    clip->visit(renderer, 255);

    std::vector<std::string> expected = {"beginStencil", "draw", "beginClipped", "draw", "endClip"};
    ASSERT_EQ(renderer.names(), expected);
    // Call 1 is the stencil's draw and call 3 the child's. Call 2, which starts the clipped part,
    // carries the inversion and the threshold.
    EXPECT_EQ(renderer.calls[1].texture, box->texture()->handle());
    EXPECT_TRUE(renderer.calls[2].inverted);
    EXPECT_FLOAT_EQ(renderer.calls[2].threshold, 0.5f);
    EXPECT_EQ(renderer.calls[3].texture, cover->texture()->handle());
}

TEST_F(ClippingNodeTest, TheStencilIsDrawnInTheClippingNodesSpace) {
    Sprite* box = Sprite::createWithFile("box.png");
    box->setPosition(10, 20);
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    ClippingNode* clip = ClippingNode::create(box);
    clip->setScale(2);
    holder->addChild(clip);
    clip->addChild(Sprite::createWithFile("cover.png"));

    holder->visit(renderer, 255);

    ASSERT_GE(renderer.calls.size(), 2u);
    // The stencil is held apart from the children: it gets no parent and is not counted.
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(clip->childCount(), 1u);
    // The box spans 9..11 x 19..21 in the clip's space.
    EXPECT_EQ(renderer.calls[1].vertices[0].pos, Vec2(118, 238));
    // The corner (11, 21) doubled by the clip's scale is (22, 42), and the holder's offset of
    // (100, 200) makes it (122, 242). In the same way (9, 19) becomes (118, 238).
    EXPECT_EQ(renderer.calls[1].vertices[3].pos, Vec2(122, 242));
}

TEST_F(ClippingNodeTest, WithoutAStencilChildrenDrawUnclipped) {
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(Sprite::createWithFile("cover.png"));

    clip->visit(renderer, 255);

    // A lone draw means that not even the begin and end calls are made without a stencil.
    EXPECT_EQ(renderer.names(), std::vector<std::string>{"draw"});
}

TEST_F(ClippingNodeTest, TheStencilGoesOnAndOffStageWithTheNode) {
    RefPtr<Sprite> box = Sprite::createWithFile("box.png");  // outlives its turn as the stencil
    ClippingNode* clip = ClippingNode::create(box.get());
    Scene* scene = Scene::create();
    scene->addChild(clip);
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(1.0f / 60);
    EXPECT_TRUE(box->isRunning());

    Sprite* other = Sprite::createWithFile("box.png");
    // No frame runs before the checks, so the swap on a running node must stop the old stencil and
    // start the new one at once.
    clip->setStencil(other);
    EXPECT_FALSE(box->isRunning());
    EXPECT_TRUE(other->isRunning());

    clip->removeFromParent();
    EXPECT_FALSE(other->isRunning());
}

}  // namespace
}  // namespace engine::test
