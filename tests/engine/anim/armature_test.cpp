/*
 * Plays the three-bone fixture armature in a running scene and checks the poses, pictures and play
 * state it reaches. The fixture writes the files, loads them into the armature cache and hangs one
 * "tiny" armature in the scene. A test then starts an animation through the armature's player,
 * steps the director and reads the bone nodes back. Animation time moves with those steps, so
 * expected values follow from the number of frames run. The cache and the director are singletons,
 * so a test that pauses the director has to resume it.
 */
#include "engine/anim/armature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/anim/armature_cache.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/anim/tiny_armature.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Member order matters: `files` writes through `dir` while the fixture is being constructed, so
// `dir` must be declared first. The files are therefore on disk before SetUp loads them.
class ArmatureTest : public enginetest::TempFilesTest {
protected:
    void SetUp() override {
        TempFilesTest::SetUp();
        // The load has to come before Armature::create, which finds "tiny" by name. If it fails,
        // the fatal assertion leaves SetUp and gtest skips the test body, so the null pointers are
        // not used.
        ASSERT_TRUE(ArmatureCache::instance().loadSync(files.image, files.atlas, files.exportJson));
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        armature = Armature::create("tiny");
        scene->addChild(armature);
    }
    // One step is 1/60 s and moves the fixture's animations on by one of their frames at normal
    // speed, so frames(30) ends on key frame 30.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(1 / 60.0f);
    }
    // Finds "arm" as well, because bones are direct children of the armature even when the data
    // gives them another bone as parent.
    Node* bone(const char* name) const { return armature->childByName(name); }

    FixtureDir dir{tempDir()};
    TinyArmatureFiles files{dir};
    Scene* scene = nullptr;
    Armature* armature = nullptr;
};

// The data lists body, arm, shadow; the children come out as shadow, body, arm because their z
// values are -1, 1 and 2.
TEST_F(ArmatureTest, BonesAreSpritesInBoneZOrder) {
    EXPECT_STREQ(armature->typeName(), "Armature");
    EXPECT_EQ(armature->resourceName(), "tiny");
    EXPECT_TRUE(armature->cascadeOpacity());
    const auto& bones = armature->children();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0]->name(), "shadow");
    EXPECT_EQ(bones[1]->name(), "body");
    EXPECT_EQ(bones[2]->name(), "arm");
    EXPECT_EQ(bone("body")->resourceName(), "tiny_body.png");
    EXPECT_EQ(bone("shadow")->resourceName(), "");
    EXPECT_EQ(bone("arm")->opacity(), 128);
    // Set-up pose before anything plays: the arm hangs 10 to the right of the body.
    EXPECT_EQ(bone("arm")->position(), Vec2(10, 0));
    EXPECT_EQ(armature->animation().currentIndex(), -1);
}

TEST_F(ArmatureTest, UnknownNameGivesAnEmptyArmatureAndALogLine) {
    Armature* empty = Armature::create("nope");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->childCount(), 0u);
    EXPECT_TRUE(FixtureDir::logged("Armature: unknown animation nope"));
    // Neither way of starting an animation may change the index or the play state when there is
    // nothing to play.
    empty->animation().playByIndex(0);
    empty->animation().play("idle");
    EXPECT_EQ(empty->animation().currentIndex(), -1);
    EXPECT_FALSE(empty->animation().isPlaying());
}

TEST_F(ArmatureTest, LayoutNodesNameTheAnimationAndWhatPlays) {
    // "play" is an animation index: 1 picks "spin", the second in the data, while -1 builds the
    // bones and leaves them still. Malformed JSON yields null instead of an empty armature.
    auto* playing =
        dynamic_cast<Armature*>(Armature::createFromLayout(R"({ "animation": "tiny", "play": 1 })"));
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animation().currentName(), "spin");
    auto* still =
        dynamic_cast<Armature*>(Armature::createFromLayout(R"({ "animation": "tiny", "play": -1 })"));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->childCount(), 3u);
    EXPECT_FALSE(still->animation().isPlaying());
    EXPECT_EQ(Armature::createFromLayout("[1, 2"), nullptr);
}

// A `loop` of -1 keeps the animation's own setting, 0 plays once and 1 loops. The at… values are
// read after that many frames in total, and `completions` is the callback count after 120.
struct LoopCase {
    const char* animation;
    int loop;
    bool rotation;  // which of the body's values moves: rotation or x
    float at30, at60, at90, at120;
    int completions;
};

// With "move" looped, frame 60 wraps to x 0, frame 90 gives 50 and frame 120 wraps again, making
// two completions. Played once, it reaches 100 at frame 60, stays there and completes once.
TEST_F(ArmatureTest, LoopingRestartsAndOneShotHoldsItsLastFrame) {
    const LoopCase cases[] = {
        {"move", -1, false, 50, 100, 100, 100, 1},
        {"move", 1, false, 50, 0, 50, 0, 2},
        {"spin", -1, true, 45, 0, 45, 0, 2},
        {"spin", 0, true, 45, 90, 90, 90, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " loop " + std::to_string(c.loop));
        int completions = 0;
        // The callback refers to this pass's counter, so it is replaced before the next animation
        // starts.
        armature->animation().setOnComplete([&] { ++completions; });
        armature->animation().play(c.animation, c.loop);
        Node* body = bone("body");
        auto value = [&] { return c.rotation ? body->rotation() : body->positionX(); };
        frames(30);
        EXPECT_NEAR(value(), c.at30, 1e-3);
        frames(30);
        EXPECT_NEAR(value(), c.at60, 1e-3);
        frames(30);
        EXPECT_NEAR(value(), c.at90, 1e-3);
        frames(30);
        EXPECT_NEAR(value(), c.at120, 1e-3);
        EXPECT_EQ(completions, c.completions);
        // Two completions mark the looping cases here. A loop reports each round through the
        // callback but keeps playing and does not count as complete.
        EXPECT_EQ(armature->animation().isPlaying(), c.completions == 2);
        EXPECT_EQ(armature->animation().isComplete(), c.completions == 1);
    }
}

TEST_F(ArmatureTest, PlayByIndexSwitchesAndChildBonesFollowTheirParent) {
    ArmaturePlayer& player = armature->animation();
    player.playByIndex(0);
    frames(10);
    player.playByIndex(1);
    EXPECT_EQ(player.currentIndex(), 1);
    EXPECT_EQ(player.currentName(), "spin");
    EXPECT_FLOAT_EQ(bone("body")->positionX(), 0);  // "spin" starts from the set-up pose
    frames(30);
    Node* arm = bone("arm");
    // The arm sits 10 from the body, and frame 30 of "spin" is 45 degrees, so both offsets are 10
    // * sqrt(0.5), about 7.07.
    const float h = 10 * std::sqrt(0.5f);
    EXPECT_NEAR(arm->positionX(), h, 1e-3);
    EXPECT_NEAR(arm->positionY(), -h, 1e-3);  // clockwise from the right is down
    EXPECT_NEAR(arm->rotation(), 45, 1e-3);
    EXPECT_EQ(arm->resourceName(), "tiny_arm2.png");
    std::string dump = dumpNode(armature);
    EXPECT_NE(dump.find(R"("animation":"spin")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("index":1)"), std::string::npos) << dump;
    frames(30);
    EXPECT_EQ(arm->resourceName(), "tiny_arm.png");  // the loop went back before the switch

    // gotoFrame poses the bones at once, with no director step: 30 of 60 frames gives half of the
    // 100 slide.
    player.playByIndex(0);
    player.gotoFrame(30);
    EXPECT_NEAR(bone("body")->positionX(), 50, 1e-3);
}

// At half speed 60 steps cover 30 animation frames, so x is 50, and 120 steps are needed to
// finish. The scale is set before play and still holds afterwards.
TEST_F(ArmatureTest, SpeedScaleStretchesPlayback) {
    ArmaturePlayer& player = armature->animation();
    player.setSpeedScale(0.5f);
    player.play("move");
    frames(60);
    EXPECT_NEAR(bone("body")->positionX(), 50, 1e-3);
    EXPECT_FALSE(player.isComplete());
    frames(60);
    EXPECT_TRUE(player.isComplete());
    EXPECT_NEAR(bone("body")->positionX(), 100, 1e-3);
}

// Ten frames give 100 * 10 / 60, about 16.7. The 30 paused frames add nothing, and 20 more after
// resuming make 30 played frames, so x is 50.
TEST_F(ArmatureTest, StandsStillWhileTheDirectorOrTheNodeIsPaused) {
    for (bool wholeGame : {true, false}) {
        SCOPED_TRACE(wholeGame ? "director" : "node");
        armature->animation().play("move");
        frames(10);
        wholeGame ? Director::instance().pause() : armature->pause();
        frames(30);
        EXPECT_NEAR(bone("body")->positionX(), 100.0f / 6, 1e-3);
        wholeGame ? Director::instance().resume() : armature->resume();
        frames(20);
        EXPECT_NEAR(bone("body")->positionX(), 50, 1e-3);
    }
}

TEST_F(ArmatureTest, CompletionMayStartAnotherAnimationOrRemoveTheArmature) {
    ArmaturePlayer& player = armature->animation();
    // Runs from inside the player's own update. The animation it starts must survive the end of
    // that update, so the body is back at 0 instead of held at 100.
    player.setOnComplete([&] { player.playByIndex(1); });
    player.play("move");
    frames(60);
    EXPECT_EQ(player.currentIndex(), 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(bone("body")->positionX(), 0);

    Armature* doomed = armature;
    // "spin" loops, so this fires when its first round ends. Once removed, the armature has no
    // holder in this test, so `player` and bone() must not be used afterwards.
    player.setOnComplete([doomed] { doomed->removeFromParent(); });
    frames(60);
    EXPECT_EQ(scene->childCount(), 0u);
    // One more step shows that the director can go on after a node left during its own update.
    frames(1);
}

}  // namespace
}  // namespace engine
