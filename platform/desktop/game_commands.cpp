#include "platform/desktop/game_commands.h"

#include <climits>
#include <map>

#include "GameScene.h"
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
    engine::Director::instance().replaceScene(GameScene::createScene(
        Mode_Survival, static_cast<int>(*level), nullptr, nullptr, static_cast<BubbleDragonType>(dragon),
        static_cast<int>(item)));
    return true;
}

const std::map<std::string, SceneOpener>& sceneOpeners() {
    static const std::map<std::string, SceneOpener> openers = {{"game", openGame}, {"board", openBoardScene}};
    return openers;
}

bool openScene(CommandArgs& args) {
    if (!application()) return args.fail("launch the game first");
    auto opener = sceneOpeners().find(args[0]);
    if (opener == sceneOpeners().end()) return args.fail("no scene called \"" + args[0] + "\"");
    return opener->second(args);
}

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

void addGameCommands(Driver& driver, HostAnswers& answers) {
    driver.addCommand("scene", {"KIND ARGS...", 2, 4, false, openScene});
    driver.addCommand("buy", {"SKU RESULT", 2, 2, false, buy(answers)});
}

}  // namespace desktop
