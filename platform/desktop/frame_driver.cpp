/*
 * Gives the driver a "frame" dump, which writes the state of the running game frame as JSON, and a
 * "shoot" command, which plays a tap at an angle. Both look the frame up afresh through
 * runningFrame() each time they run, so no pointer outlives a change of scene. The small helpers
 * each write one key with its value and expect to be called inside an open JSON object.
 */
#include "platform/desktop/frame_driver.h"

#include <cmath>

#include "AimingPoint.h"
#include "FunnyNumber.h"
#include "GameFrame.h"
#include "GuideLayer.h"
#include "SkillProgress.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "platform/desktop/driver.h"

namespace desktop {
namespace {

// Between the cannon and the tapped point of `shoot`.
constexpr float kShotReach = 400;

// Null when no scene runs, when the scene has no node of that name, or when that node is not a
// GameFrame.
GameFrame* runningFrame() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? dynamic_cast<GameFrame*>(scene->findByName(GameFrame::kNodeName)) : nullptr;
}

void number(JsonWriter& out, const char* key, float value) {
    out.Key(key);
    writeRounded(out, value);
}

void integer(JsonWriter& out, const char* key, int value) {
    out.Key(key);
    out.Int(value);
}

void flag(JsonWriter& out, const char* key, bool value) {
    out.Key(key);
    out.Bool(value);
}

// The value a widget is heading for, or what its digits show now; null before it exists.
void counter(JsonWriter& out, const char* key, const FunnyNumber* widget, bool shown = false) {
    out.Key(key);
    if (widget)
        out.Int(shown ? widget->shownNumber() : widget->getNumber());
    else
        out.Null();
}

void bubbleCode(JsonWriter& out, const char* key, const engine::Sprite* bubble) {
    out.Key(key);
    if (bubble)
        out.Int(bubble->tag());
    else
        out.Null();
}

// Writes one object for each dot, in the line's own order, with its distance along with its
// position.
void dots(JsonWriter& out, const GameFrame& frame) {
    out.Key("dots");
    out.StartArray();
    for (const auto& dot : frame.aimingLine().dots()) {
        out.StartObject();
        number(out, "d", dot->distance);
        number(out, "x", dot->positionX());
        number(out, "y", dot->positionY());
        // A hidden line keeps its dots' visible flags and only fades them out.
        flag(out, "visible", dot->visible() && dot->opacity() > 0);
        out.EndObject();
    }
    out.EndArray();
}

// The box of the guide step waiting for its tap, in the visible area: [x, y, w, h], or null.
void guideBox(JsonWriter& out, const GameFrame& frame) {
    out.Key("guideBox");
    const GuideLayer* guide = frame.guideLayer();
    // A guide that exists but hangs under no parent is not on screen, so it is reported as null
    // too.
    if (!guide || !guide->parent()) {
        out.Null();
        return;
    }
    // boxRect() is in the guide's own coordinates; the transform brings it into those of the
    // world, where taps are given.
    const engine::Rect box = guide->nodeToWorld().applyRect(guide->boxRect());
    out.StartArray();
    // Rounds to three decimals, so 12.34567 becomes 12346 / 1000 = 12.346. The widening to double
    // comes first, to keep float noise out of the printed digits.
    for (float value : {box.minX(), box.minY(), box.size.width, box.size.height})
        out.Double(std::round(double(value) * 1000) / 1000);
    out.EndArray();
}

// Without a game frame the only key written is "frame", with null. Otherwise the values go
// straight into the surrounding object and there is no "frame" key, so a consumer can tell the two
// cases apart by it.
void dumpFrame(JsonWriter& out) {
    const GameFrame* frame = runningFrame();
    if (!frame) {
        out.Key("frame");
        out.Null();
        return;
    }
    integer(out, "level", frame->level());
    integer(out, "dragon", frame->dragon());
    integer(out, "bonusItem", frame->bonusItem());
    flag(out, "playing", frame->isPlaying());
    flag(out, "popupOpen", frame->isPopupOpen());
    flag(out, "levelOver", frame->isLevelOver());
    integer(out, "ballsLeft", frame->ballsLeft());
    integer(out, "bonusBalls", frame->bonusBalls());
    integer(out, "score", frame->score());
    // This is what the score's digits show at the moment, which can lag behind "score" while they
    // count up.
    counter(out, "scoreShown", frame->scoreNumber(), true);
    number(out, "cannonTurn", frame->cannonTurn());
    number(out, "aimAngle", frame->aimAngle());
    bubbleCode(out, "current", frame->bubble(GameFrame::Slot::Current));
    bubbleCode(out, "next", frame->bubble(GameFrame::Slot::Next));
    flag(out, "lineShown", frame->isLineShown());
    number(out, "lineLength", frame->lineLength());
    dots(out, *frame);
    // A missing skill bar reads as 0, unlike the counters, which give null for a missing widget.
    number(out, "skill", frame->skillBar() ? frame->skillBar()->getPercentage() : 0);
    flag(out, "skillFull", frame->isSkillFull());
    counter(out, "rescued", frame->rescuedNumber());
    counter(out, "onBoard", frame->onBoardNumber());
    flag(out, "pinkScratch", frame->isPinkScratch());
    guideBox(out, *frame);
}

// A tap 400 units from the shot origin along ANGLE degrees (90 straight up).
Driver::Handler shoot(Driver& driver) {
    // The handler keeps a reference to the driver, so the driver must outlive the command
    // registered with it.
    return [&driver](CommandArgs& args) {
        auto angle = args.real(0, "ANGLE");
        if (!angle) return false;
        GameFrame* frame = runningFrame();
        if (!frame) return args.fail("the running scene has no game frame");
        // The angle turns anticlockwise from the right: 0 gives the offset (400, 0), 60 about
        // (200, 346) and 90 (0, 400).
        const double radians = *angle * M_PI / 180;
        const engine::Vec2 offset{static_cast<float>(std::cos(radians) * kShotReach),
                                  static_cast<float>(std::sin(radians) * kShotReach)};
        // The offset is added in the frame's own coordinates and the sum is then converted,
        // because touches are given in world coordinates.
        const engine::Vec2 point = frame->convertToWorldSpace(frame->frameShotOrigin() + offset);
        auto& events = engine::Director::instance().events();
        events.touchBegan(point);
        // One frame runs between press and release, so the game gets an update with the touch held
        // down. The frame pointer is not used after this, as running a frame may change the scene.
        driver.runFrames(1);
        events.touchEnded(point);
        return true;
    };
}

}  // namespace

void addFrameEntries(Driver& driver) {
    driver.addDump("frame", dumpFrame);
    driver.addCommand("shoot", {"ANGLE", 1, 1, false, shoot(driver)});
}

}  // namespace desktop
