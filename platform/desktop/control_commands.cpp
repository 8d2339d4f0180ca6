/*
 * Lets scripts play with the desktop controls. The handlers and the focus dump share one
 * DesktopControls, kept alive by their shared pointers, so a dump shows the focus that earlier
 * presses left. Each handler checks its arguments before touching the controls, then sets the
 * input, runs frames and lets go, so a refused command leaves nothing held.
 */
#include "platform/desktop/control_commands.h"

#include <memory>

#include "platform/desktop/desktop_controls.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/input_bindings.h"

namespace desktop {
namespace {

constexpr char kFinePrefix[] = "shift+";

// Runs frames with the controls updated before each, as the window does.
void holdFor(Driver& driver, DesktopControls& controls, long long frames) {
    for (long long i = 0; i < frames; ++i) {
        controls.update(Driver::kFrameSeconds);
        driver.runFrames(1);
    }
}

// A missing count means one frame; a bad one comes back empty with the error already set.
std::optional<long long> framesArg(CommandArgs& args, std::size_t i) {
    return args.size() > i ? args.integer(i, "FRAMES", 1, 100000) : std::optional<long long>(1);
}

Driver::Handler press(Driver& driver, std::shared_ptr<DesktopControls> controls) {
    return [&driver, controls](CommandArgs& args) {
        std::string name = args[0];
        const bool fine = name.starts_with(kFinePrefix);
        // sizeof counts the closing null, hence the - 1: six characters go, and "shift+a" becomes
        // "a".
        if (fine) name.erase(0, sizeof kFinePrefix - 1);
        const Binding* binding = bindingNamed(name);
        if (!binding) return args.fail("no key or button is called \"" + name + "\"");
        const auto frames = framesArg(args, 1);
        if (!frames) return false;
        // Stays set while the frames run, because the turn speed is worked out anew in each
        // update.
        controls->setFine(fine);
        controls->pressKey(*binding);
        holdFor(driver, *controls, *frames);
        controls->releaseKey(*binding);
        controls->setFine(false);
        // The frame after a release is when a tap's lift or a shot lands.
        holdFor(driver, *controls, 1);
        return true;
    };
}

Driver::Handler stick(Driver& driver, std::shared_ptr<DesktopControls> controls) {
    return [&driver, controls](CommandArgs& args) {
        const auto axis = args.real(0, "X", -1, 1);
        if (!axis) return false;
        const auto frames = framesArg(args, 1);
        if (!frames) return false;
        // The axis counts only while the turn keys give no direction; above 0 turns right, and 0.5
        // turns at half the rate.
        controls->setTurnAxis(static_cast<float>(*axis));
        holdFor(driver, *controls, *frames);
        // Only the axis is reset: an aim the turn began stays held, so a fire press that follows
        // can lift it on its first update.
        controls->setTurnAxis(0);
        return true;
    };
}

void writeBox(JsonWriter& out, const engine::Rect& box) {
    out.StartArray();
    for (float v : {box.origin.x, box.origin.y, box.size.width, box.size.height}) writeRounded(out, v);
    out.EndArray();
}

Driver::Dump dumpFocus(std::shared_ptr<DesktopControls> controls) {
    return [controls](JsonWriter& out) {
        KeyboardFocus& focus = controls->focus();
        out.Key("focused");
        // During play with no modal open the focus does not apply, so null is written even if a
        // button was focused before.
        const auto box = controls->focusApplies() ? focus.focused() : std::nullopt;
        if (box)
            writeBox(out, *box);
        else
            out.Null();
        out.Key("buttons");
        out.StartArray();
        for (const engine::Focusable& f : focus.buttons()) writeBox(out, f.box);
        out.EndArray();
    };
}

}  // namespace

void addControlEntries(Driver& driver) {
    auto controls = std::make_shared<DesktopControls>();
    driver.addCommand("press", {"KEY [FRAMES]", 1, 2, false, press(driver, controls)});
    driver.addCommand("stick", {"X [FRAMES]", 1, 2, false, stick(driver, controls)});
    driver.addDump("focus", dumpFocus(controls));
}

}  // namespace desktop
