/*
 * Loads a small armature from fixture files, at once or in the background, and checks what then
 * stands in the armature and sprite frame caches. Both caches are shared by the whole process, so
 * the fixture resets them around each test. A background load reports back only while the director
 * runs frames, so those tests drive the main loop themselves until the completion has been called.
 */
#include "engine/anim/armature_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/anim/armature_data.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/anim/tiny_armature.h"

namespace engine {
namespace {

class ArmatureCacheTest : public ::testing::Test {
protected:
    // Without this, a "tiny" left by an earlier test would satisfy has() even if the load under
    // test did nothing.
    void SetUp() override { resetAnimationState(); }
    // Objects still waiting for the end of a frame are freed before the process ends.
    void TearDown() override { resetAnimationState(); }

    // Frames until `finished` holds, with a bound far beyond any real load.
    template <class Pred>
    static void runFramesUntil(Pred finished) {
        // When the time runs out the loop just ends; the checks after it are what fail. The short
        // sleep gives the loading thread time to work between frames.
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!finished() && std::chrono::steady_clock::now() < cap) {
            Director::instance().mainLoop(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The order matters: members are built as declared, and the files are written into the
    // directory.
    FixtureDir dir;
    TinyArmatureFiles files{dir};
};

TEST_F(ArmatureCacheTest, LoadSyncStoresDataUnderItsNameAndAddsTheAtlas) {
    EXPECT_TRUE(ArmatureCache::instance().loadSync(files.image, files.atlas, files.exportJson));
    ASSERT_TRUE(ArmatureCache::instance().has("tiny"));
    EXPECT_EQ(ArmatureCache::instance().find("tiny")->bones().size(), 3u);
    EXPECT_NE(SpriteFrameCache::instance().frame("tiny_arm2.png"), nullptr);
    EXPECT_FALSE(
        ArmatureCache::instance().loadSync(files.image, files.atlas, "animation/none/none.ExportJson"));
}

TEST_F(ArmatureCacheTest, LoadAsyncFinishesOnTheGameThreadInALaterFrame) {
    int calls = 0;
    float progress = 0;
    std::thread::id finishedOn;
    ArmatureCache::instance().loadAsync(files.image, files.atlas, files.exportJson, [&](float p) {
        ++calls;
        progress = p;
        finishedOn = std::this_thread::get_id();
    });
    // Nothing may be reported before a frame has run, not even a load that finished quickly.
    EXPECT_EQ(calls, 0);
    runFramesUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(progress, 1.0f);
    EXPECT_EQ(finishedOn, std::this_thread::get_id());
    EXPECT_TRUE(ArmatureCache::instance().has("tiny"));
    EXPECT_NE(SpriteFrameCache::instance().frame("tiny_body.png"), nullptr);
}

// The loading screen chains its loads through the completion: each done starts
// the next load and only then counts it, so done must never come back at once.
TEST_F(ArmatureCacheTest, ChainedLoadsGoOnPastMissingAndMalformedFiles) {
    dir.writeText("animation/bad/bad.ExportJson", "{ \"format\": \"armature\", ");
    const std::string names[] = {"animation/none/none.ExportJson", "animation/bad/bad.ExportJson",
                                 files.exportJson};
    int started = 0, finished = 0;
    // The first call by hand has started at 0, so it counts nothing and starts file 0. Each
    // completion then counts one and starts the next, and the third finds started at 3 and stops
    // the chain. If a load called back inside loadAsync, started would still be 0 and the same
    // file would be loaded again without end.
    std::function<void(float)> step = [&](float) {
        if (started > 0) ++finished;
        if (started < 3) {
            ArmatureCache::instance().loadAsync(files.image, files.atlas, names[started], step);
            ++started;
        }
    };
    step(0);
    runFramesUntil([&] { return finished == 3; });
    EXPECT_EQ(finished, 3);
    EXPECT_TRUE(ArmatureCache::instance().has("tiny"));
    // Both failures still called their completion, or the chain would have stopped; the log is
    // where they show.
    EXPECT_TRUE(FixtureDir::logged("animation/none/none.ExportJson"));
    EXPECT_TRUE(FixtureDir::logged("animation/bad/bad.ExportJson"));
}

}  // namespace
}  // namespace engine
