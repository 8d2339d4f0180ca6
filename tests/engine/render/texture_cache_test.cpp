/*
 * Checks the texture cache by writing small pictures into the fixture's directory, loading them by
 * name and looking at the size, handle, cache entry and log line that follow. A fresh load is held
 * by the cache and, until it is drained, by the frame's release pool, so the pool must be drained
 * before removeUnused can drop a texture. Asynchronous loads answer through a callback that only a
 * running frame delivers, so those tests run frames until it has come. Cache, pool and Director
 * are singletons, so a test's changes to them last beyond its body unless undone.
 */
#include "engine/render/texture_cache.h"

#include <filesystem>
#include <thread>

#include "engine/core/director.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_frame.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class TextureCacheTest : public RenderFixture {
protected:
    TextureCache& cache = TextureCache::instance();
};

TEST_F(TextureCacheTest, LoadsOnceUnderTheNameAsGiven) {
    writePng("pics/a.png", 3, 5);

    Texture* texture = cache.load("pics/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 5);
    EXPECT_EQ(texture->path(), "pics/a.png");
    EXPECT_NE(texture->handle(), nullptr);
    EXPECT_EQ(cache.load("pics/a.png"), texture);
    EXPECT_EQ(cache.find("pics/a.png"), texture);
    // The cache key is the name as passed in, not the path it resolves to, so the full path of the
    // same file finds nothing.
    EXPECT_EQ(cache.find(dir_ + "/pics/a.png"), nullptr);
}

TEST_F(TextureCacheTest, TheContentNotTheSuffixTellsTheFormat) {
    writePng("map/map.jpg", 6, 2);
    Texture* texture = cache.load("map/map.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), Size(6, 2));
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullAndALogLine) {
    writeText("garbage.png", "this is not a picture");
    writeText("empty.png", "");
    // The three names fail differently: no file, bytes in no picture format, and no bytes. The
    // find after each load shows that a failure leaves no entry behind.
    for (const char* name : {"absent.png", "garbage.png", "empty.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache.load(name), nullptr);
        EXPECT_EQ(cache.find(name), nullptr);
        EXPECT_TRUE(logged(std::string("TextureCache: cannot load ") + name));
    }
}

TEST_F(TextureCacheTest, RemovingTheUnusedKeepsWhatIsHeldAndReloadsTheRest) {
    writePng("held.png", 3, 5);
    writePng("atlas.png", 4, 4);
    writePng("free.png", 6, 2);
    RefPtr<Texture> held(cache.load("held.png"));
    RefPtr<SpriteFrame> frame(SpriteFrame::create(cache.load("atlas.png"), Rect(0, 0, 2, 2), "f"));
    ASSERT_NE(cache.load("free.png"), nullptr);
    // What was made this frame is still held by the frame's pool.
    EXPECT_EQ(cache.removeUnused(), 0u);
    ReleasePool::instance().drain();

    // Only free.png is down to the cache's own reference. held.png is kept by the RefPtr, and
    // atlas.png by the sprite frame that uses it.
    EXPECT_EQ(cache.removeUnused(), 1u);
    EXPECT_EQ(cache.find("held.png"), held.get());
    EXPECT_EQ(cache.find("atlas.png"), frame->texture());
    EXPECT_EQ(cache.find("free.png"), nullptr);

    // Asked again, it is the same picture.
    Texture* again = cache.load("free.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->size(), Size(6, 2));
    EXPECT_EQ(again->path(), "free.png");
    EXPECT_NE(again->handle(), nullptr);
    // Loading free.png again put it back in the pool, so it needs another drain before it counts
    // as unused.
    ReleasePool::instance().drain();
    EXPECT_EQ(cache.removeUnused(), 1u);

    held.reset();
    frame.reset();
    EXPECT_EQ(cache.removeUnused(), 2u);
    EXPECT_EQ(cache.removeUnused(), 0u);
}

// As after a lost graphics context: the same picture objects, read again and
// handed to the renderer anew.
TEST_F(TextureCacheTest, AReloadReadsEveryCachedPictureAgainIntoTheSameObject) {
    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);
    writePng("atlas.png", 4, 4);
    writePng("gone.png", 2, 2);
    RefPtr<SpriteFrame> frame(SpriteFrame::create(cache.load("atlas.png"), Rect(0, 0, 2, 2), "f"));
    RefPtr<Texture> gone(cache.load("gone.png"));
    const TextureHandle* before = frame->texture()->handle();
    // The new width of 8 tells a real second read from a kept 4 by 4 picture.
    writePng("atlas.png", 8, 4);
    std::filesystem::remove(dir_ + "/gone.png");

    // Two pictures are cached but only atlas.png can be read again, hence 1. The one whose file is
    // gone keeps its old size and is reported in the log.
    EXPECT_EQ(cache.reload(), 1u);
    EXPECT_EQ(cache.find("atlas.png"), frame->texture());
    EXPECT_EQ(frame->texture()->size(), Size(8, 4));
    EXPECT_NE(frame->texture()->handle(), before);
    EXPECT_TRUE(logged("TextureCache: cannot reload gone.png"));
    EXPECT_EQ(gone->size(), Size(2, 2));
    frame.reset();
    gone.reset();
    cache.clear();
    // The renderer is a local of this test and the Director was given its address, so that pointer
    // has to be cleared before the body ends.
    Director::instance().setRenderer(nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadFinishesOnTheGameThreadInALaterFrame) {
    writePng("bg.png", 4, 2);
    bool called = false;
    Texture* loaded = nullptr;
    std::thread::id calledOn;
    // The callback writes to locals by reference, so it has to run before this body returns.
    cache.loadAsync("bg.png", [&](Texture* texture) {
        called = true;
        loaded = texture;
        calledOn = std::this_thread::get_id();
    });
    // The decoding has finished and handed its result over; only a frame may deliver it.
    Director::instance().waitForJobs();
    EXPECT_FALSE(called);

    ASSERT_TRUE(runFramesUntil([&] { return called; }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size(), Size(4, 2));
    EXPECT_EQ(cache.find("bg.png"), loaded);

    // Already cached: the same texture, still in a later frame.
    Texture* again = nullptr;
    cache.loadAsync("bg.png", [&](Texture* texture) { again = texture; });
    EXPECT_EQ(again, nullptr);
    ASSERT_TRUE(runFramesUntil([&] { return again != nullptr; }));
    EXPECT_EQ(again, loaded);
}

TEST_F(TextureCacheTest, FailedAsyncLoadsReportNull) {
    writeText("garbage.png", "not a picture");
    // Counting to two shows that both requests were answered, a failed one included.
    int answers = 0;
    for (const char* name : {"absent.png", "garbage.png"}) {
        cache.loadAsync(name, [&](Texture* texture) {
            EXPECT_EQ(texture, nullptr);
            ++answers;
        });
    }
    ASSERT_TRUE(runFramesUntil([&] { return answers == 2; }));
    EXPECT_TRUE(logged("TextureCache: cannot load absent.png"));
    EXPECT_TRUE(logged("TextureCache: cannot load garbage.png"));
}

}  // namespace
}  // namespace engine::test
