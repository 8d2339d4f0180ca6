#include "PopLayer.h"
#include "PopupPictures.h"
#include "ending_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace {

// The game after its loading screen: the popups' atlases are not loaded.
class PopupPicturesTest : public EndingTest {
protected:
    void SetUp() override {
        EndingTest::SetUp();
        for (const char* texture : {"images/pop.png", "images/mission.png"}) {
            engine::SpriteFrameCache::instance().removeFramesOf(textures().find(texture));
            textures().remove(texture);
        }
    }
    static engine::TextureCache& textures() { return engine::TextureCache::instance(); }
    // A frame of each atlas.
    static bool framesThere() {
        auto& frames = engine::SpriteFrameCache::instance();
        return frames.frame("popbg02.png") && frames.frame("target_panel.png");
    }
    static bool picturesHeld() {
        return textures().find("images/pop.png") || textures().find("images/mission.png");
    }
    static void settle() {
        director().waitForJobs();
        director().mainLoop(kFrame);
    }
};

TEST_F(PopupPicturesTest, APopupHasItsPicturesAndTheLastOneToCloseLetsThemGo) {
    ASSERT_FALSE(framesThere());
    engine::RefPtr<engine::Node> holder(engine::Node::create());
    stage(holder.get());
    PopLayer* pause = PopLayer::create(Pop_Pause, {}, {}, Mode_Survival);
    holder->addChild(pause);
    ASSERT_NE(pause->background(), nullptr);
    EXPECT_NE(pause->background()->texture(), nullptr);
    EXPECT_TRUE(framesThere());

    // One over another: the first to close leaves them to the other.
    auto second = std::make_unique<PopupPictures>();
    pause->removeFromParent();
    settle();
    EXPECT_TRUE(framesThere());
    second.reset();
    settle();
    EXPECT_FALSE(framesThere());
    EXPECT_FALSE(picturesHeld());
}

TEST_F(PopupPicturesTest, ALoadAheadIsReadyForThePopupOrLetGoWhenOneCameAndWent) {
    PopupPictures::loadAhead();
    EXPECT_FALSE(PopupPictures::loaded());  // on the picture loader's thread
    settle();
    EXPECT_TRUE(PopupPictures::loaded());
    EXPECT_TRUE(framesThere());
    { PopupPictures popup; }
    EXPECT_FALSE(picturesHeld());

    // A popup opens and closes before the load ahead lands: nothing keeps them.
    PopupPictures::loadAhead();
    { PopupPictures popup; }
    settle();
    EXPECT_FALSE(PopupPictures::loaded());
    EXPECT_FALSE(framesThere());
    EXPECT_FALSE(picturesHeld());
}

}  // namespace
