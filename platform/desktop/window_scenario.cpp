/*
 * Turns a scenario text into a kind and a level, then plays it from the window's frame loop.
 * beforeFrame waits until the title screen is up, switches the scene once and from then on feeds
 * keys or touches according to frame_. That counter drives the timing, so the same frame number
 * gives the same input whatever the real frame rate.
 */
#include "platform/desktop/window_scenario.h"

#include <cmath>

#include "GameScene.h"
#include "LevelScene.h"
#include "StartScene.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "platform/desktop/text_numbers.h"

namespace desktop {
namespace {

// Enough for a scene change's fade and a level's opening sequence.
constexpr long long kSettleFrames = 180;
// The drag: two seconds a swing, this far each way, in design units.
constexpr double kSwingFrames = 120;
constexpr float kSwing = 300;

}  // namespace

// The text "game:3" gives Game with level 3, while "game", "title:1" and a level out of range
// leave kind_ alone and end in the error. The out passed in must be empty, since a kind it already
// held would count as success.
bool WindowScenario::parse(const std::string& text, WindowScenario& out, std::string& error) {
    auto colon = text.find(':');
    std::string kind = text.substr(0, colon);
    if (colon == std::string::npos) {
        if (kind == "title") out.kind_ = Kind::Title;
        if (kind == "map") out.kind_ = Kind::Map;
        if (kind == "map-drag") out.kind_ = Kind::MapDrag;
    } else if (kind == "game" || kind == "paused") {
        auto level = parseInteger(std::string_view(text).substr(colon + 1), 1, LevelScene::kLevelCount);
        if (level) {
            out.kind_ = kind == "game" ? Kind::Game : Kind::Paused;
            out.level_ = static_cast<int>(*level);
        }
    }
    if (out.kind_ == Kind::None)
        error = "--open wants title, map, map-drag, game:LEVEL or paused:LEVEL, not \"" + text + "\"";
    return !out.empty();
}

// Looks at the running scene's direct children only; a StartScene nested deeper would not be
// found.
bool WindowScenario::loaded() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->children())
        if (dynamic_cast<StartScene*>(child)) return true;
    return false;
}

void WindowScenario::beforeFrame() {
    if (empty()) return;
    // The frame that first sees the title opens the scenario and acts as frame 0. loaded() is not
    // asked again, so leaving the title does not stop the count.
    if (frame_ < 0) {
        if (!loaded()) return;
        frame_ = 0;
        open();
    }
    act();
    ++frame_;
}

// Title needs no branch: that screen is already running.
void WindowScenario::open() {
    engine::Director& director = engine::Director::instance();
    if (kind_ == Kind::Map || kind_ == Kind::MapDrag) director.replaceScene(LevelScene::createScene());
    if (kind_ == Kind::Game || kind_ == Kind::Paused)
        director.replaceScene(GameScene::createScene(Mode_Survival, level_, {}, Dragon_Blue, 0));
}

void WindowScenario::act() {
    engine::Director& director = engine::Director::instance();
    engine::EventDispatcher& events = director.events();
    // Tested for equality so that the key is pressed once; a second press would be another input
    // to the paused level.
    if (kind_ == Kind::Paused && frame_ == kSettleFrames) {
        events.keyPressed(engine::Key::Back);
        events.keyReleased(engine::Key::Back);
    }
    if (kind_ != Kind::MapDrag || frame_ < kSettleFrames) return;
    engine::Size visible = director.visibleSize();
    engine::Vec2 centre{visible.width / 2, visible.height / 2};
    // Frame 180 gives phase 0 and the centre, frame 210 a quarter turn and +300 on y, frame 270
    // gives -300, and frame 300 is back at the centre.
    double phase = static_cast<double>(frame_ - kSettleFrames) / kSwingFrames * 2 * M_PI;
    engine::Vec2 finger = centre + engine::Vec2{0, kSwing * static_cast<float>(std::sin(phase))};
    // The touch has to begin before it can move, and it is never ended, so the drag stays one
    // gesture.
    if (frame_ == kSettleFrames)
        events.touchBegan(finger);
    else
        events.touchMoved(finger);
}

}  // namespace desktop
