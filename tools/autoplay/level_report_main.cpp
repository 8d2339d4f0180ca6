// level_report: reads the reference player's result lines and writes the level
// check's report; exits 1 when a rule of the level check fails.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/level_gate.h"
#include "tools/autoplay/level_report.h"

namespace {

// A number for an option, or nothing for text that is not one.
std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

int usage() {
    std::cerr
        << "usage: level_report --md FILE --png FILE --seeds N [--levels LAST] [--wall SECONDS] RESULTS...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string md, png;
    LevelReport::Summary summary;
    std::vector<LevelResult> results;
    int lastLevel = 0;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--md" && hasValue) {
            md = args[++i];
        } else if (args[i] == "--png" && hasValue) {
            png = args[++i];
        } else if ((args[i] == "--seeds" || args[i] == "--levels" || args[i] == "--wall") && hasValue) {
            const std::optional<double> value = number(args[i + 1]);
            if (!value) return usage();
            if (args[i] == "--seeds")
                summary.seeds = static_cast<int>(*value);
            else if (args[i] == "--levels")
                lastLevel = static_cast<int>(*value);
            else
                summary.wallSeconds = *value;
            ++i;
        } else {
            std::ifstream in(args[i]);
            if (!in) {
                std::cerr << "level_report: cannot read " << args[i] << "\n";
                return 2;
            }
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                LevelResult r;
                if (LevelResult::fromJson(line, r))
                    results.push_back(r);
                else
                    std::cerr << "level_report: " << args[i] << " line " << number << " is not a result\n";
            }
        }
    }
    if (md.empty() || png.empty() || summary.seeds < 1) return usage();
    const auto stats = LevelStats::collect(results);
    const std::vector<std::string> faults = LevelGate::check(stats, summary.seeds, lastLevel);
    std::ofstream(md) << LevelReport::markdown(stats, faults, summary,
                                               std::filesystem::path(png).filename().string());
    if (!LevelReport::plot(stats, png)) {
        std::cerr << "level_report: cannot write " << png << "\n";
        return 2;
    }
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    std::cout << stats.size() << " levels, " << results.size() << " runs, " << faults.size() << " faults\n";
    return faults.empty() ? 0 : 1;
}
