// level_report: reads both players' result lines and writes the level check's
// report; exits 1 when a rule of the level check fails.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/autoplay/human_curve.h"
#include "tools/autoplay/level_gate.h"
#include "tools/autoplay/level_report.h"

namespace {

// A number for an option, or nothing for text that is not one.
std::optional<double> number(const std::string& text) {
    // strtod leaves end at the first character it could not use, so "12x" stops at the x and is
    // refused. Empty text needs its own test: nothing is read there and end already stands on the
    // terminator.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

// "12,50,100" into its levels; false for anything else.
bool levelList(const std::string& text, std::set<int>& out) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const std::optional<double> value = number(item);
        // An empty item, as in "12,,50", is not a number and refuses the list. Fractions are cut,
        // so "12.7" enters level 12. Levels before a bad item are already in out by then; the
        // caller ends with the usage text and does not use them.
        if (!value || *value < 1) return false;
        out.insert(static_cast<int>(*value));
    }
    return true;
}

int usage() {
    std::cerr << "usage: level_report --md FILE --png FILE --seeds N [--human-seeds N] [--first-seed N] "
                 "[--levels LAST]\n"
                 "                    [--wall SECONDS] [--hard L1,L2,..] [--human-curve] [--superhuman] "
                 "RESULTS... [--human "
                 "RESULTS...]\n";
    return 2;
}

bool readResults(const std::string& path, std::vector<LevelResult>& results) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "level_report: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        LevelResult r;
        // A line that does not parse is named and skipped, and the file still counts as read. Only
        // a file that cannot be opened returns false, which ends the program with 2.
        if (LevelResult::fromJson(line, r))
            results.push_back(r);
        else
            std::cerr << "level_report: " << path << " line " << number << " is not a result\n";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string md, png;
    LevelReport::Summary summary;
    std::vector<LevelResult> superhuman, human;
    // Where the next results file goes. --human and --superhuman switch it for the files after
    // them, so argument order matters: "a --human b" puts a with the superhuman runs and b with
    // the human ones.
    std::vector<LevelResult>* results = &superhuman;
    int lastLevel = 0;
    // The curve is a rule over all levels with many seeds; a sample only shows the human's runs.
    bool curve = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A value option that stands last matches none of the option branches and is then read as
        // the name of a results file.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--md" && hasValue) {
            md = args[++i];
        } else if (args[i] == "--png" && hasValue) {
            png = args[++i];
        } else if (args[i] == "--hard" && hasValue) {
            if (!levelList(args[++i], summary.hard)) return usage();
        } else if (args[i] == "--human-curve") {
            curve = true;
        } else if (args[i] == "--superhuman" || args[i] == "--human") {
            results = args[i] == "--human" ? &human : &superhuman;
        } else if ((args[i] == "--seeds" || args[i] == "--human-seeds" || args[i] == "--first-seed" ||
                    args[i] == "--levels" || args[i] == "--wall") &&
                   hasValue) {
            // The value is read ahead while i stays on the option, since the name is compared
            // again below; the ++i at the end then steps over the value.
            const std::optional<double> value = number(args[i + 1]);
            if (!value) return usage();
            if (args[i] == "--seeds")
                summary.seeds = static_cast<int>(*value);
            else if (args[i] == "--human-seeds")
                summary.humanSeeds = static_cast<int>(*value);
            else if (args[i] == "--first-seed")
                summary.firstSeed = static_cast<int>(*value);
            else if (args[i] == "--levels")
                lastLevel = static_cast<int>(*value);
            else
                summary.wallSeconds = *value;
            ++i;
        } else if (!readResults(args[i], *results)) {
            return 2;
        }
    }
    // Human seeds are required only when human runs were read, so this test has to wait until the
    // arguments are through.
    if (md.empty() || png.empty() || summary.seeds < 1 || (!human.empty() && summary.humanSeeds < 1))
        return usage();
    LevelReport::Curves curves{LevelStats::collect(superhuman), LevelStats::collect(human)};
    std::vector<std::string> faults = LevelGate::check(curves.superhuman, summary.seeds, lastLevel);
    if (curve) {
        const std::vector<std::string> more =
            HumanCurve::check(curves.human, summary.humanSeeds, lastLevel, summary.hard);
        faults.insert(faults.end(), more.begin(), more.end());
    }
    // The temporary stream closes at the end of this statement, before the plot is drawn. The
    // report gets the picture's bare file name: "out/levels.png" becomes "levels.png".
    std::ofstream(md) << LevelReport::markdown(curves, faults, summary,
                                               std::filesystem::path(png).filename().string());
    if (!LevelReport::plot(curves, png)) {
        std::cerr << "level_report: cannot write " << png << "\n";
        return 2;
    }
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    std::cout << curves.superhuman.size() << " levels, " << superhuman.size() << " superhuman and "
              << human.size() << " human runs, " << faults.size() << " faults\n";
    // 1 means a broken rule; 2 is kept for wrong arguments and for files that cannot be read or
    // drawn, so a script can tell the two apart.
    return faults.empty() ? 0 : 1;
}
