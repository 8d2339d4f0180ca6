/*
 * Small PNG files and JSON atlases are written to disk, loaded with addAtlas into the shared
 * sprite frame cache, and read back by frame name. The atlas names its texture relative to itself,
 * and the frames point at the texture held by TextureCache. Bad input is checked at two levels:
 * one bad rectangle costs that frame alone, while a broken atlas makes addAtlas return false and
 * adds nothing. Later tests cover name clashes, between two atlases and between a frame and a
 * picture file.
 */
#include "engine/render/sprite_frame_cache.h"

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class SpriteFrameCacheTest : public RenderFixture {
protected:
    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, FramesAreRectsOfTheTextureBesideTheAtlas) {
    writePng("images/pic.png", 4, 4);
    writeText("images/pic.plist", R"({ "format": "atlas", "texture": "pic.png",
        "frames": { "a.png": { "rect": [0, 0, 2, 4] }, "b.png": { "rect": [2, 1, 2, 3] } } })");

    ASSERT_TRUE(cache.addAtlas("images/pic.plist"));

    SpriteFrame* b = cache.frame("b.png");
    // Stops the test here on null, since the lines below dereference b.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "b.png");
    EXPECT_EQ(b->rect(), Rect(2, 1, 2, 3));
    EXPECT_EQ(b->size(), Size(2, 3));
    // The rectangle divided by the 4 x 4 texture: 2/4, 1/4, 2/4 and 3/4.
    EXPECT_EQ(b->uvRect(), Rect(0.5f, 0.25f, 0.5f, 0.75f));
    // The atlas says pic.png, but the texture is cached as images/pic.png because the name is
    // resolved from the atlas's own directory.
    EXPECT_EQ(b->texture(), TextureCache::instance().find("images/pic.png"));
    EXPECT_EQ(cache.frame("a.png")->texture(), b->texture());
}

TEST_F(SpriteFrameCacheTest, FramesOutsideTheTextureAreSkippedAndLogged) {
    writePng("pic.png", 4, 4);
    // On a 4 x 4 texture whole.png ends exactly at the edge (0 + 4 = 4) and is kept.
    // past_right.png ends at 2 + 4 = 6 and past_bottom.png at 1 + 4 = 5, so both are dropped.
    writeText("pic.plist", R"({ "format": "atlas", "texture": "pic.png", "frames": {
        "whole.png": { "rect": [0, 0, 4, 4] },
        "past_right.png": { "rect": [2, 0, 4, 4] },
        "past_bottom.png": { "rect": [0, 1, 4, 4] },
        "negative.png": { "rect": [-1, 0, 2, 2] },
        "empty.png": { "rect": [1, 1, 0, 2] },
        "short_rect.png": { "rect": [0, 0, 2] },
        "no_rect.png": { } } })");

    // Still true although six of the seven frames are dropped.
    ASSERT_TRUE(cache.addAtlas("pic.plist"));

    EXPECT_NE(cache.frame("whole.png"), nullptr);
    for (const char* name : {"past_right.png", "past_bottom.png", "negative.png", "empty.png",
                             "short_rect.png", "no_rect.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache.frame(name), nullptr);
        EXPECT_TRUE(logged(std::string("pic.plist: skipping frame ") + name));
    }
}

TEST_F(SpriteFrameCacheTest, BrokenAtlasesAddNothingAndNameTheFile) {
    // The texture exists, so apart from the gone.png case a failure must come from the atlas text
    // itself.
    writePng("pic.png", 4, 4);
    const std::string frames = R"("frames": { "x.png": { "rect": [0, 0, 1, 1] } })";
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
    };
    const Case cases[] = {
        {"missing.plist", ""},
        {"cut_short.plist", R"({ "format": "atlas", "texture": "pic.png", )"},
        {"not_an_object.plist", "[1, 2, 3]"},
        {"other_format.plist", R"({ "format": "layout", "texture": "pic.png", )" + frames + "}"},
        {"no_format.plist", R"({ "texture": "pic.png", )" + frames + "}"},
        {"frames_list.plist", R"({ "format": "atlas", "texture": "pic.png", "frames": [] })"},
        {"no_texture_field.plist", R"({ "format": "atlas", )" + frames + "}"},
        {"missing_texture.plist", R"({ "format": "atlas", "texture": "gone.png", )" + frames + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty()) writeText(c.name, c.text);
        // Emptied per case, so the line found below was logged by this call.
        LogSink::instance().clear();

        EXPECT_FALSE(cache.addAtlas(c.name));
        EXPECT_TRUE(logged(c.name));
        // Several cases carry a valid x.png, so null here shows that no frame is registered before
        // the format and the texture have been accepted.
        EXPECT_EQ(cache.frame("x.png"), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, AGivenTextureStandsInAndLaterAtlasesReplaceFrames) {
    writePng("big.png", 8, 8);
    writePng("small.png", 4, 4);
    // not_there.png is never written and the 8 x 8 frame would not fit small.png, so loading this
    // atlas depends on the texture passed in.
    writeText("first.plist", R"({ "format": "atlas", "texture": "not_there.png",
        "frames": { "f.png": { "rect": [0, 0, 8, 8] } } })");
    writeText("second.plist", R"({ "format": "atlas", "texture": "small.png",
        "frames": { "f.png": { "rect": [0, 0, 4, 2] } } })");
    Texture* big = TextureCache::instance().load("big.png");

    ASSERT_TRUE(cache.addAtlas("first.plist", big));
    EXPECT_EQ(cache.frame("f.png")->texture(), big);

    ASSERT_TRUE(cache.addAtlas("second.plist"));
    // The frame is looked up again because the name now leads to a different one: 4 x 2 from
    // small.png, no longer 8 x 8 from big.png.
    EXPECT_EQ(cache.frame("f.png")->size(), Size(4, 2));
    EXPECT_EQ(cache.frame("f.png")->texture()->path(), "small.png");
}

TEST_F(SpriteFrameCacheTest, PictureTakesAFrameBeforeAFileOfTheSameName) {
    writePng("both.png", 4, 4);
    writePng("file_only.png", 3, 5);
    writeText("pic.plist", R"({ "format": "atlas", "texture": "both.png",
        "frames": { "both.png": { "rect": [0, 0, 1, 2] } } })");
    ASSERT_TRUE(cache.addAtlas("pic.plist"));

    // Size tells the source apart: the frame is 1 x 2, the file of the same name 4 x 4.
    EXPECT_EQ(cache.picture("both.png")->size(), Size(1, 2));
    EXPECT_EQ(cache.picture("file_only.png")->size(), Size(3, 5));
    EXPECT_EQ(cache.picture("neither.png"), nullptr);
    // The texture cache wrote this line, so the file was tried after the frame lookup found
    // nothing.
    EXPECT_TRUE(logged("TextureCache: cannot load neither.png"));
}

}  // namespace
}  // namespace engine::test
