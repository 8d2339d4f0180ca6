/*
 * Fills the engine's shared parts as a running program would, shuts them down and checks that they
 * are back in their starting state. Order matters for textures: their handles have to go while the
 * renderer that made them is still there, which a count of live handles shows. Shutdown must also
 * work with nothing set up and when called again.
 */
#include "engine/lifecycle/shutdown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/store/settings_store.h"
#include "tests/engine/fx/recording_renderer.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Counts the textures it made that are still alive, so a test sees whether
// the pictures went while the renderer was there.
class CountingRenderer : public RecordingRenderer {
public:
    // Raises the renderer's count when made and lowers it when destroyed. It keeps a reference to
    // that count, so no handle may outlive its renderer.
    class Handle : public TextureHandle {
    public:
        explicit Handle(int& live) : live_(live) { ++live_; }
        ~Handle() override { --live_; }

    private:
        int& live_;
    };
    std::unique_ptr<TextureHandle> createTexture(int, int, const uint8_t*) override {
        return std::make_unique<Handle>(live);
    }

    int live = 0;
};

class ShutdownTest : public enginetest::TempFilesTest {
protected:
    // Everything a program sets up, as main does it, with one scene showing a cached picture.
    void setUpLikeAProgram() {
        FileUtils::instance().setSearchPaths({tempDir()});
        FileUtils::instance().setWritablePath(tempDir());
        // Set before the texture is created, so that its handle comes from the counting renderer.
        Director::instance().setRenderer(&renderer);
        std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        Texture* texture = Texture::create(4, 4, pixels.data(), "atlas.png");
        FileUtils::writeBytes(tempFile("atlas.plist"), kAtlas.data(), kAtlas.size());
        ASSERT_TRUE(SpriteFrameCache::instance().addAtlas("atlas.plist", texture));
        Director::instance().runWithScene(Scene::create());
        Director::instance().mainLoop(1.0f / 60);
        // Leaves an entry in the audio call record, so that there is something for shutdown to
        // clear.
        Audio::instance().stopMusic();
        ASSERT_TRUE(SettingsStore::instance().open(tempFile("settings.db")));
        // Turned off here so that the test can see shutdown turn it back on: a line logged
        // afterwards has to be kept.
        LogSink::instance().setKeeping(false);
    }

    static constexpr std::string_view kAtlas =
        R"({ "format": "atlas", "texture": "atlas.png", "frames": { "a.png": { "rect": [0, 0, 2, 2] } } })";
    CountingRenderer renderer;
};

TEST_F(ShutdownTest, LeavesEveryPartAsAFreshProgramFindsIt) {
    setUpLikeAProgram();
    // Without these checks a setup that did nothing would pass the ones after shutdown too.
    ASSERT_EQ(renderer.live, 1);
    ASSERT_NE(Director::instance().runningScene(), nullptr);
    ASSERT_FALSE(Audio::instance().calls().empty());

    shutdown();

    EXPECT_EQ(renderer.live, 0) << "a picture outlived its renderer";
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
    EXPECT_EQ(Director::instance().renderer(), nullptr);
    EXPECT_EQ(SpriteFrameCache::instance().frame("a.png"), nullptr);
    EXPECT_TRUE(Audio::instance().calls().empty());
    EXPECT_FALSE(SettingsStore::instance().isOpen());
    EXPECT_TRUE(FileUtils::instance().searchPaths().empty());
    EXPECT_EQ(FileUtils::instance().writablePath(), "./");
    EXPECT_TRUE(LogSink::instance().lines().empty());
    log("kept again");
    EXPECT_EQ(LogSink::instance().lines(), std::vector<std::string>{"kept again"});
}

TEST_F(ShutdownTest, RunsTwiceAndWithNothingSetUp) {
    // First with nothing to release, later twice in a row after a full setup.
    shutdown();
    setUpLikeAProgram();
    shutdown();
    shutdown();
    EXPECT_EQ(renderer.live, 0);
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
    EXPECT_FALSE(SettingsStore::instance().isOpen());
}

}  // namespace
}  // namespace engine
