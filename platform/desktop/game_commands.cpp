/*
 * Gives the driver its `scene` and `buy` commands. For `scene`, openScene finds an opener by the
 * first word, and the opener reads the remaining words and replaces the director's running scene.
 * For `buy`, the handler passes two numbers to HostAnswers, which queues a purchase result for the
 * game. The openers here read their arguments before they touch the director, so a bad argument
 * leaves the running scene in place.
 */
#include "platform/desktop/game_commands.h"

#include <climits>
#include <map>

#include "GameScene.h"
#include "LevelScene.h"
#include "StartScene.h"
#include "engine/core/director.h"
#include "platform/app_entry.h"
#include "platform/desktop/board_commands.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/host_answers.h"

namespace desktop {
namespace {

using SceneOpener = bool (*)(CommandArgs& args);

// scene game LEVEL [DRAGON [ITEM]]
bool openGame(CommandArgs& args) {
    // args[0] is the scene's kind, so LEVEL is at index 1 and a bare `scene game` has size 1.
    // `scene game 12` opens level 12 with Dragon_Blue and item 0.
    if (args.size() < 2) return args.fail("usage: scene game LEVEL [DRAGON [ITEM]]");
    auto level = args.integer(1, "LEVEL", 1, 100000);
    if (!level) return false;
    long long dragon = Dragon_Blue, item = 0;
    if (args.size() > 2) {
        auto d = args.integer(2, "DRAGON", Dragon_Blue, Dragon_Pink);
        if (!d) return false;
        dragon = *d;
    }
    if (args.size() > 3) {
        auto i = args.integer(3, "ITEM", 0, 3);
        if (!i) return false;
        item = *i;
    }
    engine::Director::instance().replaceScene(
        GameScene::createScene(Mode_Survival, static_cast<int>(*level), nullptr, nullptr,
                               static_cast<BubbleDragonType>(dragon), static_cast<int>(item)));
    return true;
}

// scene map [LEVEL OPEN COINS]: plainly, or as a won level's next one (OPEN 1 opens its popup).
bool openMap(CommandArgs& args) {
    if (args.size() == 1) {
        engine::Director::instance().replaceScene(LevelScene::createScene());
        return true;
    }
    if (args.size() != 4) return args.fail("usage: scene map [LEVEL OPEN COINS]");
    // One past the last level is allowed, because winning the last level makes kLevelCount + 1 the
    // next one.
    auto level = args.integer(1, "LEVEL", 1, LevelScene::kLevelCount + 1);
    // Each value is read only if the one before it was good, so the single test of `coins` covers
    // all three.
    auto open = level ? args.integer(2, "OPEN", 0, 1) : std::nullopt;
    auto coins = open ? args.integer(3, "COINS", 0, INT_MAX) : std::nullopt;
    if (!coins) return false;
    engine::Director::instance().replaceScene(
        LevelScene::createSceneAndPlay(static_cast<int>(*level), *open == 1, static_cast<int>(*coins)));
    return true;
}

// scene title
bool openTitle(CommandArgs& args) {
    if (args.size() != 1) return args.fail("usage: scene title");
    engine::Director::instance().replaceScene(StartScene::createScene());
    return true;
}

// A new kind of scene needs a row here; its opener gets the whole argument list, kind included.
const std::map<std::string, SceneOpener>& sceneOpeners() {
    static const std::map<std::string, SceneOpener> openers = {
        {"game", openGame}, {"board", openBoardScene}, {"map", openMap}, {"title", openTitle}};
    return openers;
}

bool openScene(CommandArgs& args) {
    if (!application()) return args.fail("launch the game first");
    auto opener = sceneOpeners().find(args[0]);
    if (opener == sceneOpeners().end()) return args.fail("no scene called \"" + args[0] + "\"");
    return opener->second(args);
}

// The handler holds a reference to `answers`, which must therefore outlive the driver's use of
// `buy`. Both numbers are limited to the range of int, so the casts lose nothing.
Driver::Handler buy(HostAnswers& answers) {
    return [&answers](CommandArgs& args) {
        auto sku = args.integer(0, "SKU", INT_MIN, INT_MAX);
        auto result = sku ? args.integer(1, "RESULT", INT_MIN, INT_MAX) : std::nullopt;
        if (!result) return false;
        answers.answerPurchase(static_cast<int>(*sku), static_cast<int>(*result));
        return true;
    };
}

}  // namespace

void addSceneCommands(Driver& driver) {
    // The longest forms, `scene game` and `scene map`, have four words with the kind.
    driver.addCommand("scene", {"KIND ARGS...", 1, 4, false, openScene});
}

void addGameCommands(Driver& driver, HostAnswers& answers) {
    addSceneCommands(driver);
    driver.addCommand("buy", {"SKU RESULT", 2, 2, false, buy(answers)});
}

}  // namespace desktop
