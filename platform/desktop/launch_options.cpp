/*
 * Turns the command line into a LaunchOptions through one table, in which each option has a name,
 * a mark for whether a value follows, and a setter. The parser walks the arguments, looks each one
 * up and runs its setter, which checks the value and writes the field or a reason for refusing it.
 * Only when the arguments are all read are they checked against each other, so their order on the
 * command line does not matter for that. A new option needs a field, a row in the table and a line
 * in the usage text, and perhaps a rule in checkCombination.
 */
#include "platform/desktop/launch_options.h"

#include <climits>
#include <functional>

#include "platform/desktop/text_numbers.h"
#include "rules/bonus_items.h"
#include "rules/bubble_codes.h"

namespace desktop {
namespace {

// Sets one option from its value; false with a reason.
using Setter = std::function<bool(LaunchOptions&, const std::string& value, std::string& error)>;

// When takesValue is false the parser consumes no further argument and calls `set` with an empty
// value.
struct Option {
    const char* name;
    bool takesValue;
    Setter set;
};

// Splits at the first 'x': "450x720" gives 450 and 720. Without an 'x' both sides stay unset and
// fail the same test as a number outside 1 to 16384, so one message covers every bad form. The
// field is written only once both sides are good.
bool setScreen(LaunchOptions& o, const std::string& value, std::string& error) {
    auto x = value.find('x');
    std::optional<long long> w, h;
    if (x != std::string::npos) {
        w = parseInteger(std::string_view(value).substr(0, x), 1, 16384);
        h = parseInteger(std::string_view(value).substr(x + 1), 1, 16384);
    }
    if (!w || !h) {
        error = "--screen wants WIDTHxHEIGHT in pixels, e.g. 450x720, not \"" + value + "\"";
        return false;
    }
    o.screen = ScreenSize{static_cast<int>(*w), static_cast<int>(*h)};
    return true;
}

bool setSeed(LaunchOptions& o, const std::string& value, std::string& error) {
    // The upper bound is UINT_MAX so that the cast below cannot change the number.
    auto seed = parseInteger(value, 0, UINT_MAX);
    if (!seed) {
        error =
            "--seed wants a whole number from 0 to " + std::to_string(UINT_MAX) + ", not \"" + value + "\"";
        return false;
    }
    o.seed = static_cast<unsigned>(*seed);
    return true;
}

bool setFrames(LaunchOptions& o, const std::string& value, std::string& error) {
    auto frames = parseInteger(value, 1, LLONG_MAX);
    if (!frames) {
        error = "--frames wants a positive whole number, not \"" + value + "\"";
        return false;
    }
    o.frames = *frames;
    return true;
}

// An option with two spellings: `yes` sets the field, `no` clears it.
Setter setChoice(const char* name, bool LaunchOptions::*field, const char* yes, const char* no) {
    // The lambda keeps the three pointers, not copies of their text, so they must outlive the
    // table; string literals do. The comparisons are by content, since `value` is a std::string.
    // With --player, "human" is the `yes` spelling and sets humanPlayer, while "superhuman" clears
    // it.
    return [name, field, yes, no](LaunchOptions& o, const std::string& value, std::string& error) {
        if (value != yes && value != no) {
            error = std::string(name) + " wants " + yes + " or " + no + ", not \"" + value + "\"";
            return false;
        }
        o.*field = value == yes;
        return true;
    };
}

bool setRenderer(LaunchOptions& o, const std::string& value, std::string& error) {
    if (value == "auto")
        o.renderer = RendererChoice::Auto;
    else if (value == "gpu")
        o.renderer = RendererChoice::Gpu;
    else if (value == "software")
        o.renderer = RendererChoice::Software;
    else {
        // A refused word leaves the earlier choice in place.
        error = "--renderer wants auto, gpu or software, not \"" + value + "\"";
        return false;
    }
    return true;
}

// A single level becomes a range of one: in "7" there is no dash, substr takes the whole text, and
// first and last are both 7. "1-200" splits into 1 and 200, and "9-3" is refused because it runs
// backwards. Levels start at 1, which keeps 0 free to mean no autoplay.
bool setAutoplay(LaunchOptions& o, const std::string& value, std::string& error) {
    auto dash = value.find('-');
    auto first = parseInteger(std::string_view(value).substr(0, dash), 1, 100000);
    auto last =
        dash == std::string::npos ? first : parseInteger(std::string_view(value).substr(dash + 1), 1, 100000);
    if (!first || !last || *last < *first) {
        error = "--autoplay wants a level or a range of levels, e.g. 7 or 1-200, not \"" + value + "\"";
        return false;
    }
    o.autoplayFirst = static_cast<int>(*first);
    o.autoplayLast = static_cast<int>(*last);
    return true;
}

// Both bounds are ints and included in the range, so a number that passes fits the field. `name`
// appears only in the message and has to repeat the name in the option's row.
Setter setNumber(const char* name, int LaunchOptions::*field, int min, int max) {
    return [=](LaunchOptions& o, const std::string& value, std::string& error) {
        auto number = parseInteger(value, min, max);
        if (!number) {
            error = std::string(name) + " wants a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", not \"" + value + "\"";
            return false;
        }
        o.*field = static_cast<int>(*number);
        return true;
    };
}

// Takes any text, the empty one too. An empty value therefore counts as if the option had been
// left out, because checkCombination and the program test these fields with empty().
Setter setText(std::string LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& value, std::string&) {
        o.*field = value;
        return true;
    };
}

// A flag can only be turned on; giving it twice changes nothing, and no spelling turns it off
// again.
Setter setFlag(bool LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string&, std::string&) {
        o.*field = true;
        return true;
    };
}

// Built on the first call and unchanged afterwards, so the pointers findOption returns into it
// stay valid. The limits of --dragon and --item come from the rules' constants and follow them
// when they change.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--data-dir", true, setText(&LaunchOptions::dataDir)},
        {"--resources", true, setText(&LaunchOptions::resourceDir)},
        {"--level-file", true, setText(&LaunchOptions::levelFile)},
        {"--screen", true, setScreen},
        {"--seed", true, setSeed},
        {"--headless", false, setFlag(&LaunchOptions::headless)},
        {"--window", false, setFlag(&LaunchOptions::window)},
        {"--verbose", false, setFlag(&LaunchOptions::verbose)},
        {"--help", false, setFlag(&LaunchOptions::help)},
        {"--script", true, setText(&LaunchOptions::script)},
        {"--screenshot", true, setText(&LaunchOptions::screenshot)},
        {"--frames", true, setFrames},
        {"--renderer", true, setRenderer},
        {"--frame-stats", false, setFlag(&LaunchOptions::frameStats)},
        {"--open", true, setText(&LaunchOptions::open)},
        {"--host-video", true,
         setChoice("--host-video", &LaunchOptions::hostVideoAvailable, "available", "none")},
        {"--host-watch", true, setChoice("--host-watch", &LaunchOptions::hostVideoWatched, "yes", "no")},
        {"--host-silent", false, setFlag(&LaunchOptions::hostSilent)},
        {"--social-fixture", true, setText(&LaunchOptions::socialFixture)},
        {"--autoplay", true, setAutoplay},
        {"--dragon", true, setNumber("--dragon", &LaunchOptions::dragon, 1, rules::kDragonTypes)},
        {"--item", true, setNumber("--item", &LaunchOptions::item, 0, rules::kBonusItemCount)},
        {"--soak", false, setFlag(&LaunchOptions::soak)},
        {"--edit", false, setFlag(&LaunchOptions::edit)},
        {"--player", true, setChoice("--player", &LaunchOptions::humanPlayer, "human", "superhuman")},
    };
    return table;
}

// The whole argument must match, so "--seed=5" is not found; the value has to be an argument of
// its own. Null leaves it to the parser to decide between a level number and an unknown option.
const Option* findOption(const std::string& name) {
    for (const Option& option : options())
        if (name == option.name) return &option;
    return nullptr;
}

// The first rule that is broken gives the message, so the order decides what the user reads.
// "--headless --window" alone is told that a script or autoplay is needed; with a script added, it
// is told that the two do not go together. `error` must be empty on entry, because the result is
// read from it: a leftover message would refuse good options.
bool checkCombination(const LaunchOptions& o, std::string& error) {
    const bool autoplay = o.autoplayFirst > 0;
    if (autoplay && (!o.headless || !o.script.empty()))
        error = "--autoplay needs --headless and no --script";
    else if (o.editLevel > 0 && !o.edit)
        error = "a level number alone means nothing; --edit LEVEL opens it in the editor";
    else if (o.edit && o.headless)
        error = "--edit opens a window; headless, the editor is driven by the edit commands of a script";
    else if (o.soak && !autoplay)
        error = "--soak needs --autoplay LEVEL[-LEVEL]";
    else if (o.headless && o.script.empty() && !autoplay)
        error = "--headless needs --script FILE (- for standard input) or --autoplay LEVEL[-LEVEL]";
    else if (o.headless && o.window)
        error = "--headless and --window do not go together";
    else if (!o.headless && !o.window && !o.script.empty())
        error = "--script only works with --headless";
    else if (o.window && (o.script.empty() || !o.screenshot.empty() || o.frames))
        error = "--window needs --script FILE and takes its screenshots from the script";
    else if (o.headless && (!o.screenshot.empty() || o.frames || o.frameStats || !o.open.empty()))
        error = "--screenshot, --frames, --frame-stats and --open need the window; leave out --headless";
    else if (!o.screenshot.empty() && !o.frames)
        error = "--screenshot needs --frames N to know when to take it";
    return error.empty();
}

}  // namespace

// Writes straight into `out`, whose defaults are those the caller's object was made with. When it
// returns false, the options read before the bad one have already been stored. An option given
// twice runs its setter twice, so the later value wins.
bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Option* option = findOption(args[i]);
        // --edit takes no value, so in "--edit 12" the 12 arrives here as a bare word, and "12
        // --edit" works just as well. Whether --edit was given at all is left to checkCombination.
        // Once a level is stored, a second bare word falls through to the unknown option message,
        // as does an empty argument.
        if (!option && out.editLevel == 0 && !args[i].empty() && args[i][0] != '-') {
            auto level = parseInteger(args[i], 1, 100000);
            if (!level) {
                error = "the level to edit must be a number from 1 to 100000, not \"" + args[i] + "\"";
                return false;
            }
            out.editLevel = static_cast<int>(*level);
            continue;
        }
        if (!option) {
            error = "unknown option \"" + args[i] + "\"";
            return false;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 == args.size()) {
                error = std::string(option->name) + " needs a value";
                return false;
            }
            // The next argument is the value whatever it looks like, which is how "--script -" can
            // name standard input. It also means that "--script --window" asks for a script called
            // "--window". The increment keeps the loop from reading the value as an option.
            value = args[++i];
        }
        if (!option->set(out, value, error)) return false;
    }
    // --help skips the combination rules, so "--headless --help" prints the text although
    // --headless alone is refused. A bad value or an unknown option still fails before this point.
    return out.help || checkCombination(out, error);
}

// The option text is the same for every call and is put together once; only the program's name is
// added each time. The default sizes in it are written out by hand: 800x1280 is set in runHeadless
// and 450x720 in runWindowScript, so a change there needs one here.
std::string LaunchOptions::usage(const std::string& program) {
    static const std::string options =
        std::string(
            " [options] [LEVEL]\n"
            "  --data-dir DIR      writable directory (default $XDG_DATA_HOME/bubble-dragon/, else\n"
            "                      ~/.local/share/bubble-dragon/)\n"
            "  --resources PATH    game files: a folder, or a zip archive of them as a phone app's\n"
            "                      package holds them (app.zip, or app.zip/assets for a folder in\n"
            "                      it) (default: resources beside the program, else the installed\n"
            "                      ones, ../share/games/dragon-rescue/ from it)\n"
            "  --level-file FILE   read FILE as the level file instead of the game's own\n"
            "  --screen WxH        window size in pixels (default 450x720; headless 800x1280)\n"
            "  --seed N            fixed seed for the game's random numbers\n"
            "  --screenshot PATH   save the window as PNG after --frames N frames, then quit\n"
            "  --frames N          run N frames, then quit\n"
            "  --renderer auto|gpu|software  who draws the window (default auto: the GPU, or SDL's\n"
            "                      software renderer where GL itself runs in software)\n"
            "  --frame-stats       print frame times, presents, CPU and pixels drawn every 2 s (F3)\n"
            "  --open SCREEN       the window goes there once loaded: title, map, map-drag (dragged\n"
            "                      up and down), game:LEVEL or paused:LEVEL\n"
            "  --headless          run a driver script without a window\n"
            "  --script FILE       the driver script; - reads standard input\n"
            "  --window            run the driver script in the window; its screenshot PATH saves it\n"
            "  --verbose           headless: also print the log to standard error\n"
            "  --host-video available|none  the host has a rewarded video to show (default available)\n"
            "  --host-watch yes|no  a video is watched to the end (default yes)\n"
            "  --host-silent       the host never answers a video question\n"
            "  --autoplay LEVEL[-LEVEL]  headless: the reference player plays the levels, one JSON result a "
            "line\n"
            "  --dragon N          the reference player's companion: 1 blue (default), 2 green, 3 pink\n"
            "  --item N            the reference player's bonus item: 0 none (default) to ") +
        std::to_string(rules::kBonusItemCount) +
        "\n"
        "  --player human|superhuman  the reference player: a human-paced one, or the one that\n"
        "                      tries every aim (default superhuman)\n"
        "  --soak              with --autoplay: go through the screens between levels and print\n"
        "                      the process's figures at every return to the map; exit 1 unless flat\n"
        "  --social-fixture FILE  the social plug-in's profile and friends, "
        "{\"profile\":..,\"friends\":..}\n"
        "  --edit [LEVEL]      the level editor on the level file (--level-file FILE, else the game's)\n"
        "  --help              this text\n";
    return "usage: " + program + options;
}

}  // namespace desktop
