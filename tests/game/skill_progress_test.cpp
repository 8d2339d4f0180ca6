/*
 * Measures a skill bar frame by frame through its two readings: getPercentage() gives the target
 * as soon as a glide is asked for, while percentage() gives the value drawn so far. The fixture
 * runs a scene and moves time only through nextFrame(), so the tests count exact frames of 1/60
 * second. Bars come from make(), which puts them into that scene before any frame is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillProgress.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "tests/support/engine_test.h"

namespace {

class SkillProgressTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here skips the test body, which could not build its pictures without the
        // atlas.
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas("images/pic1.plist"));
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        // This frame passes before any bar exists, so a test's first nextFrame() is the first one
        // after its glide was asked for.
        nextFrame();
    }

    static void nextFrame() { engine::Director::instance().mainLoop(1.0f / 60); }

    SkillProgress* make() {
        SkillProgress* bar = SkillProgress::create(engine::Sprite::createWithFrameName("dragon_dan2.png"));
        scene->addChild(bar);
        return bar;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SkillProgressTest, StartsEmptyOverItsPictureAndNeedsOne) {
    EXPECT_EQ(SkillProgress::create(nullptr), nullptr);

    SkillProgress* bar = make();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentSize(), engine::Sprite::createWithFrameName("dragon_dan2.png")->contentSize());
    EXPECT_EQ(bar->percentage(), 0);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(SkillProgressTest, GlidesAStepAFrameAndMayEndOneStepPast) {
    struct Case {
        float from, to;
        int frames;
        float target;              // getPercentage() at once
        std::vector<float> shown;  // the glide's value after each frame
    };
    // The target is cut to 0..100 before the step is worked out: 0 to 150 in 10 frames moves by
    // 100 / 10 = 10, not 15, and 50 to -20 in 5 frames by -50 / 5 = -10, not -14. The last value
    // of a row is repeated to show that the glide has stopped.
    const Case cases[] = {
        {0, 10, 4, 10, {2.5f, 5, 7.5f, 10, 10}},
        {100, 0, 10, 0, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0}},
        {0, 150, 10, 100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}},
        {50, -20, 5, 0, {40, 30, 20, 10, 0, 0}},
        // Float steps of 1.2 end a hair short of 12, so one more step follows.
        {6, 12, 5, 12, {7.2f, 8.4f, 9.6f, 10.8f, 12, 13.2f, 13.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        SkillProgress* bar = make();
        bar->setPercentage(c.from);
        bar->setPercentageDuration(c.to, c.frames);
        EXPECT_EQ(bar->getPercentage(), c.target);
        EXPECT_NEAR(bar->percentage(), c.from, 1e-4);
        for (std::size_t frame = 0; frame < c.shown.size(); ++frame) {
            nextFrame();
            EXPECT_NEAR(bar->percentage(), c.shown[frame], 1e-4) << "frame " << frame + 1;
        }
        bar->removeFromParent();
    }
}

TEST_F(SkillProgressTest, TheTargetCountsAtOnceWhileTheBarRises) {
    SkillProgress* bar = make();
    bar->setPercentageDuration(100, 30);
    EXPECT_EQ(bar->getPercentage(), 100);
    EXPECT_NEAR(bar->percentage(), 0, 1e-4);
    for (int frame = 0; frame < 29; ++frame) nextFrame();
    EXPECT_LT(bar->percentage(), 100);
    nextFrame();
    EXPECT_EQ(bar->percentage(), 100);  // the drawn bar stays inside 0..100
    const std::string dump = engine::dumpNode(bar);
    EXPECT_NE(dump.find(R"("shown":100,"target":100)"), std::string::npos) << dump;
}

TEST_F(SkillProgressTest, NewCallsTakeOverFromTheValueShown) {
    SkillProgress* bar = make();
    bar->setPercentageDuration(100, 10);
    for (int frame = 0; frame < 3; ++frame) nextFrame();
    ASSERT_NEAR(bar->percentage(), 30, 1e-4);

    // A duration of zero or less is ignored whole: the target stays 100 and the glide under way is
    // kept.
    bar->setPercentageDuration(60, 0);
    bar->setPercentageDuration(60, -1);
    EXPECT_EQ(bar->getPercentage(), 100);

    // The new step starts from the value drawn, 30, and not from the old target: 30 / 3 = 10 a
    // frame, so one frame later the bar shows 20.
    bar->setPercentageDuration(0, 3);
    nextFrame();
    EXPECT_NEAR(bar->percentage(), 20, 1e-4);

    // Setting a value outright also ends the glide; otherwise the five frames below would carry
    // the bar on from 45 towards 0.
    bar->setPercentage(45);
    EXPECT_EQ(bar->getPercentage(), 45);
    for (int frame = 0; frame < 5; ++frame) nextFrame();
    EXPECT_EQ(bar->percentage(), 45);
}

}  // namespace
