/*
 * Matches the argument count and the mode word to one job, runs it and answers its exit status.
 * Results go to `out`, while faults and the usage text go to `err`, so output can be piped without
 * complaints mixed in. Generating builds and judges the levels in memory before the file is
 * touched; the two reading modes load a file first and then judge it with the same checker or
 * verifier. Lists of faults become a status in one helper, which the jobs use both to print and to
 * decide whether to go on.
 */
#include "levelgen_command.h"

#include <numeric>

#include "layout_variants.h"
#include "level_checker.h"
#include "level_file.h"
#include "level_generator.h"
#include "level_plan.h"
#include "tutorial_verifier.h"

namespace levelgen {

namespace {
constexpr int kFine = 0;
constexpr int kFaulty = 1;
constexpr int kUsage = 2;

// Prints one fault per line; an empty list prints nothing and gives kFine, so callers can use the
// call itself as their test.
int report(const std::vector<std::string>& faults, std::ostream& err) {
    for (const std::string& fault : faults) err << fault << '\n';
    return faults.empty() ? kFine : kFaulty;
}

// "0" to the last layout choice; nothing for any other text.
std::optional<int> layoutChoice(const std::string& text) {
    // Each number has one spelling: "7" passes, "07" does not. The two-character limit also keeps
    // the sum below at 99 or less, so it cannot overflow.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // With 24 choices, "23" is the last one accepted and "24" gives nothing.
    if (value >= kLayoutChoices) return std::nullopt;
    return value;
}

int rowCount(const std::vector<LevelRecord>& levels) {
    return std::accumulate(levels.begin(), levels.end(), 0, [](int sum, const LevelRecord& level) {
        return sum + static_cast<int>(level.rows.size());
    });
}
}  // namespace

int LevelgenCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() == 2) {
        const std::string& mode = arguments[0];
        if (mode == "--out") return generate(arguments[1], std::nullopt, out, err);
        if (mode == "--check") return check(arguments[1], out, err);
        if (mode == "--verify-tutorials") return verifyTutorials(arguments[1], out, err);
    }
    // For tuning: every generated level with one layout choice.
    if (arguments.size() == 4 && arguments[0] == "--out" && arguments[2] == "--variant") {
        const std::optional<int> variant = layoutChoice(arguments[3]);
        // A refused variant falls through to the usage text and kUsage, before anything is
        // generated.
        if (variant) return generate(arguments[1], *variant, out, err);
    }
    if (arguments.size() == 1 && arguments[0] == "--hard-levels") {
        // For the level check: which levels may stand out.
        for (std::size_t i = 0; i < kHardLevels.size(); ++i) out << (i ? "," : "") << kHardLevels[i];
        out << '\n';
        return kFine;
    }
    err << "usage: levelgen --out FILE [--variant N] | --check FILE | --verify-tutorials FILE | "
           "--hard-levels\n";
    return kUsage;
}

int LevelgenCommand::generate(const std::string& path, std::optional<int> variant, std::ostream& out,
                              std::ostream& err) {
    const std::vector<LevelRecord> levels = LevelGenerator::levels(variant);
    std::vector<std::string> faults = LevelChecker::check(levels);
    const std::vector<std::string> tutorial = TutorialVerifier::verify(levels);
    // Both lists are joined before reporting, so one run shows layout faults and failed guides
    // together. A tutorial level that breaks the file rules shows up in both.
    faults.insert(faults.end(), tutorial.begin(), tutorial.end());
    // A generator that broke its own rules writes nothing rather than a file the game cannot use.
    if (report(faults, err) != kFine) return kFaulty;
    std::string error;
    if (!LevelFile::write(path, levels, error)) return report({error}, err);
    out << path << ": wrote " << levels.size() << " levels, " << rowCount(levels)
        << " rows; all valid, tutorial shots hold\n";
    return kFine;
}

// Prints the reason itself when reading fails, so callers only have to return kFaulty.
std::optional<std::vector<LevelRecord>> LevelgenCommand::load(const std::string& path, std::ostream& err) {
    std::string error;
    auto levels = LevelFile::read(path, error);
    if (!levels) report({path + ": " + error}, err);
    return levels;
}

int LevelgenCommand::check(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto levels = load(path, err);
    if (!levels) return kFaulty;
    if (report(LevelChecker::check(*levels), err) != kFine) return kFaulty;
    out << path << ": " << levels->size() << " levels, " << rowCount(*levels) << " rows, all valid\n";
    return kFine;
}

int LevelgenCommand::verifyTutorials(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto levels = load(path, err);
    if (!levels) return kFaulty;
    // The full level check is not run here: the verifier checks just the tutorial levels it
    // replays, so a fault in a later level does not fail this mode.
    if (report(TutorialVerifier::verify(*levels), err) != kFine) return kFaulty;
    out << path << ": the guided shots of levels 1 to 4 hold\n";
    return kFine;
}

}  // namespace levelgen
