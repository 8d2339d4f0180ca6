/*
 * Supplies the handlers behind the script commands and registers them with their argument limits.
 * Plain functions serve commands that need no driver, while small factories return lambdas that
 * hold the driver by reference for those that run frames or print dumps. A handler reads its
 * arguments through CommandArgs and returns false on bad input, leaving the reason there for the
 * driver to report. Input events go to the director's dispatcher, and apart from wait, frames and
 * tap no handler here asks the driver to run frames, so a script has to do so itself to let the
 * game react over time.
 */
#include "platform/desktop/driver_commands.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>

#include "AppDelegate.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "platform/app_entry.h"
#include "platform/desktop/driver.h"
#include "platform/host_inbox.h"
#include "utils/Random.h"

namespace desktop {
namespace {

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

bool launch(CommandArgs& args) {
    // Checked first because nativeMain sets up the application that the next step uses without a
    // null check; a second launch is an error, not a restart.
    if (application()) return args.fail("the game is already launched");
    nativeMain();
    if (!application()->applicationDidFinishLaunching()) return args.fail("the launch handler failed");
    return true;
}

// An hour of game time at most a line: a script that asks for more is mistyped.
constexpr long long kMaxSeconds = 3600;
// 3600 * 60 = 216000 frames, the same limit as kMaxSeconds at 60 frames a second. It has to change
// together with Driver::kFrameSeconds.
constexpr long long kMaxFrames = kMaxSeconds * 60;

Driver::Handler waitSeconds(Driver& driver) {
    return [&driver](CommandArgs& args) {
        // Part of a frame counts as a whole one: 0.01 s is 0.6 of a frame and runs 1. For 0 the
        // epsilon gives a tiny negative number, which rounds up to 0 frames.
        auto seconds = args.real(0, "SECONDS", 0, kMaxSeconds);
        if (!seconds) return false;
        // 0.7 * 60 comes out a hair above 42; the epsilon keeps it 42 frames.
        driver.runFrames(static_cast<long long>(std::ceil(*seconds * 60 - 1e-9)));
        return true;
    };
}

Driver::Handler runFrames(Driver& driver) {
    return [&driver](CommandArgs& args) {
        auto count = args.integer(0, "N", 0, kMaxFrames);
        // The optional is tested, not the number in it, so a count of 0 is valid and runs nothing.
        if (count) driver.runFrames(*count);
        return count.has_value();
    };
}

// One factory serves down, move and up: the member pointer picks the dispatcher method, and the
// lambda keeps a copy of it.
Driver::Handler touch(void (engine::EventDispatcher::*phase)(engine::Vec2)) {
    return [phase](CommandArgs& args) {
        auto point = args.point(0);
        if (point) (events().*phase)(*point);
        return point.has_value();
    };
}

Driver::Handler tap(Driver& driver) {
    return [&driver](CommandArgs& args) {
        auto point = args.point(0);
        if (!point) return false;
        events().touchBegan(*point);
        // The frame in between lets the game run once with the finger down; without it press and
        // release would fall between the same two frames.
        driver.runFrames(1);
        events().touchEnded(*point);
        return true;
    };
}

bool key(CommandArgs& args) {
    engine::Key key;
    if (args[0] == "back")
        key = engine::Key::Back;
    else if (args[0] == "menu")
        key = engine::Key::Menu;
    else
        return args.fail("KEY must be back or menu, not \"" + args[0] + "\"");
    // Unlike a tap, press and release are sent with no frame between them, so the game sees both
    // before its next step.
    events().keyPressed(key);
    events().keyReleased(key);
    return true;
}

bool hostMessage(CommandArgs& args) {
    // A message that finds no receiver is logged but does not fail the line, so the script goes
    // on.
    if (!HostInbox::instance().deliverMessage(args[0]))
        engine::log("driver: host message ignored, no bridge yet");
    return true;
}

bool pluginEvent(CommandArgs& args) {
    // The limits are those of int, so the cast below cannot change the value.
    auto event = args.integer(0, "EVENT", INT_MIN, INT_MAX);
    if (!event) return false;
    // A missing PARAM is passed as null, which keeps it apart from a text that is there.
    const char* param = args.size() > 1 ? args[1].c_str() : nullptr;
    if (!HostInbox::instance().deliverPluginEvent(static_cast<int>(*event), param))
        engine::log("driver: plug-in event ignored, no plug-in yet");
    return true;
}

// The setters share one shape: args[0] is the key, args[1] the type already used to pick the
// setter, and args[2] the value. Here the spelling is exact, so 1 or True is refused.
bool setBool(CommandArgs& args, const std::string& key) {
    if (args[2] != "true" && args[2] != "false") return args.fail("a bool VALUE is true or false");
    engine::SettingsStore::instance().setBool(key, args[2] == "true");
    return true;
}

bool setInt(CommandArgs& args, const std::string& key) {
    auto value = args.integer(2, "an int VALUE", INT_MIN, INT_MAX);
    if (value) engine::SettingsStore::instance().setInt(key, static_cast<int>(*value));
    return value.has_value();
}

bool setFloat(CommandArgs& args, const std::string& key) {
    auto value = args.real(2, "a float VALUE");
    if (!value) return false;
    // Tested before the cast, since converting a double beyond the float range is undefined: 1e39
    // is a fine double but more than FLT_MAX, about 3.4e38.
    if (std::fabs(*value) > FLT_MAX) return args.fail("a float VALUE must fit a float");
    engine::SettingsStore::instance().setFloat(key, static_cast<float>(*value));
    return true;
}

bool setString(CommandArgs& args, const std::string& key) {
    // The value is the rest of the line, so spaces between words stay part of it.
    engine::SettingsStore::instance().setString(key, args[2]);
    return true;
}

bool setStored(CommandArgs& args) {
    using Setter = bool (*)(CommandArgs&, const std::string&);
    // Built on the first call and shared by later ones; a new type needs an entry here, a setter
    // and a word in the message below.
    static const std::map<std::string, Setter> setters = {
        {"bool", setBool}, {"int", setInt}, {"float", setFloat}, {"string", setString}};
    auto setter = setters.find(args[1]);
    if (setter == setters.end())
        return args.fail("TYPE must be bool, int, float or string, not \"" + args[1] + "\"");
    return setter->second(args, args[0]);
}

bool seed(CommandArgs& args) {
    // UINT_MAX as the upper limit keeps the cast to unsigned exact.
    auto value = args.integer(0, "N", 0, UINT_MAX);
    if (value) seedRandom(static_cast<unsigned>(*value));
    return value.has_value();
}

Driver::Handler dump(Driver& driver) {
    // args goes along with the name so that an unknown dump can leave its message where the driver
    // looks for it.
    return [&driver](CommandArgs& args) { return driver.dump(args[0], args); };
}

}  // namespace

// The values in braces follow the order of Driver::Command: usage, fewest arguments, most
// arguments, whether the last one takes the rest of the line, handler. With 1, 2 and true, "fb 3 a
// b" gives event 3 and the parameter "a b". A name registered again replaces the earlier entry.
void addStandardCommands(Driver& driver) {
    using E = engine::EventDispatcher;
    driver.addCommand("launch", {"", 0, 0, false, launch});
    driver.addCommand("wait", {"SECONDS", 1, 1, false, waitSeconds(driver)});
    driver.addCommand("frames", {"N", 1, 1, false, runFrames(driver)});
    driver.addCommand("down", {"X Y", 2, 2, false, touch(&E::touchBegan)});
    driver.addCommand("move", {"X Y", 2, 2, false, touch(&E::touchMoved)});
    driver.addCommand("up", {"X Y", 2, 2, false, touch(&E::touchEnded)});
    driver.addCommand("tap", {"X Y", 2, 2, false, tap(driver)});
    driver.addCommand("key", {"back|menu", 1, 1, false, key});
    driver.addCommand("host", {"JSON", 1, 1, true, hostMessage});
    driver.addCommand("fb", {"EVENT [PARAM]", 1, 2, true, pluginEvent});
    driver.addCommand("set", {"KEY bool|int|float|string VALUE", 3, 3, true, setStored});
    driver.addCommand("seed", {"N", 1, 1, false, seed});
    driver.addCommand("dump", {"WHAT", 1, 1, false, dump(driver)});
}

}  // namespace desktop
