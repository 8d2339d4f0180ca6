/*
 * Runs the loading screen to its end against a temporary store and a recording host, then checks
 * what a first launch writes and that a second launch leaves the player's values alone. The
 * fixture steps the director frame by frame until a StartScene is running. A separate test checks
 * which background a GameScene picks for a level and that the picture fills the visible area.
 */
#include <gtest/gtest.h>

#include "GameScene.h"
#include "LoadingScene.h"
#include "StartScene.h"
#include "StoreKeys.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sprite.h"
#include "host_recorder.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"

namespace {

class LoadingSceneTest : public enginetest::EngineTest {
protected:
    // Runs the loading screen until it hands over to the next scene.
    LoadingScene* runLoading() {
        auto& director = engine::Director::instance();
        director.runWithScene(LoadingScene::createScene());
        director.mainLoop(1.0f / 60);
        auto* loading = dynamic_cast<LoadingScene*>(director.runningScene()->children().front());
        // Keeps the screen alive past the scene change, since its step counters are read after
        // StartScene has replaced it.
        engine::RefPtr<LoadingScene> keep(loading);
        // The cap of 2000 frames turns a load that never ends into a failed check below instead of
        // a hanging run.
        for (int frame = 0; frame < 2000 && !finished(); ++frame) {
            director.waitForJobs();
            director.mainLoop(1.0f / 60);
        }
        EXPECT_TRUE(finished());
        EXPECT_EQ(loading->pictureStep(), 7);
        EXPECT_EQ(loading->animationStep(), 22);
        return loading;
    }
    static bool finished() {
        auto* scene = engine::Director::instance().runningScene();
        // front() is undefined on an empty list, so emptiness is tested first; any other scene
        // makes the cast null and the loop goes on.
        return scene && !scene->children().empty() && dynamic_cast<StartScene*>(scene->children().front());
    }
    std::size_t bonusEvents() const { return static_cast<std::size_t>(host.count("bonus")); }

    TempStore store;
    HostRecorder host;
};

TEST_F(LoadingSceneTest, FirstRunSeedsOnceAndLaterRunsKeepThePlayersState) {
    auto& settings = engine::SettingsStore::instance();
    runLoading();
    EXPECT_EQ(bonusEvents(), 1u);
    EXPECT_EQ(host.params(0).stringAt("info"), "coin,1,20,20");
    EXPECT_EQ(settings.getInt(StoreKeys::kTotalGolds.name, 0), 20);
    EXPECT_EQ(settings.getInt(StoreKeys::kPlayOns.name, 0), 1);
    EXPECT_EQ(settings.getInt(StoreKeys::kCurrentSelectedDragon.name, 0), 1);
    // The fallbacks of these flags are the opposite of the expected value, so a key that was never
    // written fails.
    EXPECT_TRUE(settings.getBool(StoreKeys::kBlueDragonOpenFlag.name, false));
    EXPECT_FALSE(settings.getBool(StoreKeys::kGreenDragonOpenFlag.name, true));
    EXPECT_FALSE(settings.getBool(StoreKeys::kPinkDragonOpenFlag.name, true));
    EXPECT_TRUE(settings.getBool(StoreKeys::kSoundOn.name, false));
    EXPECT_TRUE(settings.getBool(StoreKeys::kMusicOn.name, false));
    EXPECT_TRUE(settings.getBool(StoreKeys::kBubbleDragonExist.name, false));
    EXPECT_EQ(settings.getInt(StoreKeys::kLockNum.name, 0), 0);  // the first play writes it

    // Both values differ from the seed, 55 against 20 and open against closed, so seeding again
    // would show.
    settings.setInt(StoreKeys::kTotalGolds.name, 55);
    settings.setBool(StoreKeys::kPinkDragonOpenFlag.name, true);
    engine::Director::instance().reset();
    runLoading();
    // The recorder counts across both runs, so a total of 1 means the second sent no bonus event.
    EXPECT_EQ(bonusEvents(), 1u);
    EXPECT_EQ(settings.getInt(StoreKeys::kTotalGolds.name, 0), 55);
    EXPECT_TRUE(settings.getBool(StoreKeys::kPinkDragonOpenFlag.name, false));
}

using GameSceneTest = enginetest::EngineTest;

TEST_F(GameSceneTest, BackgroundFollowsTheLevel) {
    TempStore store;
    struct Case {
        int level, background;
    };
    // The levels sit on both sides of 5, 10 and 15, where the picture changes; 15 returns to the
    // picture of level 4.
    for (Case c : {Case{4, 3}, Case{5, 2}, Case{9, 2}, Case{10, 1}, Case{14, 1}, Case{15, 3}}) {
        EXPECT_EQ(GameScene::backgroundIndex(c.level), c.background) << "level " << c.level;
        // The director never runs this scene, so this reference is what holds it while its
        // children are read.
        engine::RefPtr<engine::Scene> scene =
            GameScene::createScene(Mode_Survival, c.level, {}, Dragon_Blue, 0);
        auto* game = dynamic_cast<GameScene*>(scene->children().front());
        ASSERT_NE(game, nullptr);
        auto* background = dynamic_cast<engine::Sprite*>(game->children().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->resourceName(), "map/bgGame" + std::to_string(c.background) + ".jpg");
        EXPECT_EQ(background->zOrder(), -10);
        // The picture covers the whole visible area.
        engine::Rect box = background->boundingBox();
        EXPECT_LE(box.minX(), 0.5f);
        EXPECT_GE(box.maxX(), 799.5f);
        EXPECT_LE(box.minY(), 0.5f);
        EXPECT_GE(box.maxY(), 1279.5f);
    }
}

}  // namespace
