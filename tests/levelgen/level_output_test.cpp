/*
 * Ties the level generator, the file written from it and the checks on that file together. Some
 * tests go through the command as a user would, with a file in the temporary directory; others
 * take the records from LevelGenerator directly, where rows can be replaced to see that the
 * tutorial verifier refuses them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "layout_variants.h"
#include "level_file.h"
#include "level_generator.h"
#include "level_plan.h"
#include "levelgen_command.h"
#include "rules/bubble_codes.h"
#include "tutorial_verifier.h"

namespace levelgen {
namespace {

// True when at least one of the characters occurs in some row, so a string of several codes asks
// for any of them.
bool holds(const LevelRecord& level, const std::string& characters) {
    for (const std::string& row : level.rows) {
        if (row.find_first_of(characters) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelOutput, WrittenFilePassesTheCheck) {
    const std::string path = testing::TempDir() + "levelgen_output.xml";
    std::ostringstream out;
    std::ostringstream err;
    // Stops the test on failure, since both later commands read the file written here.
    ASSERT_EQ(LevelgenCommand::run({"--out", path}, out, err), 0) << err.str();
    EXPECT_EQ(LevelgenCommand::run({"--check", path}, out, err), 0) << err.str();
    EXPECT_EQ(LevelgenCommand::run({"--verify-tutorials", path}, out, err), 0) << err.str();
}

TEST(LevelOutput, CommittedFileIsWhatTheGeneratorWrites) {
    // Binary mode keeps line ends as they are stored, so the comparison is byte for byte. A file
    // that cannot be opened leaves the text empty.
    std::ifstream committed(std::string(TEST_SOURCE_DIR) + "/resources/level_data.xml", std::ios::binary);
    std::ostringstream text;
    text << committed.rdbuf();
    EXPECT_EQ(text.str(), LevelFile::text(LevelGenerator::levels()))
        << "regenerate with: levelgen --out resources/level_data.xml";
}

// Every layout choice the tuning plays can be written; anything else is a usage error.
TEST(LevelOutput, VariantTakesEveryLayoutChoiceAndNothingElse) {
    const std::string path = testing::TempDir() + "levelgen_variant.xml";
    // Choices run from 0 to kLayoutChoices - 1, so the count itself is the first one refused. "07"
    // is refused for its leading zero, not for its value.
    const std::pair<std::string, int> cases[] = {
        {"0", 0},
        {std::to_string(kLayoutChoices - 1), 0},
        {std::to_string(kLayoutChoices), 2},
        {"07", 2},
        {"-1", 2},
        {"x", 2},
    };
    for (const auto& [variant, code] : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(LevelgenCommand::run({"--out", path, "--variant", variant}, out, err), code) << variant;
    }
}

TEST(LevelOutput, TutorialShotsHold) {
    EXPECT_EQ(TutorialVerifier::verify(LevelGenerator::levels()), std::vector<std::string>{});
}

// A guide whose last step may leave the dragon trapped is refused, naming the step.
TEST(LevelOutput, AGuideThatMayLeaveTheDragonTrappedIsRefused) {
    const struct {
        int level;
        std::vector<std::string> rows;
        const char* fault;
    } cases[] = {
        {1,
         {"1122331122", "1223311223", "3311331122", "2231022b33", "3321013322", "1122112331"},
         "level 1, guided shot 2"},
        // The skill's random drop may miss the one bubble above the dragon.
        {2,
         {"2211221122", "1122112211", "2112211221", "12233331b2", "2123333211", "1213333122"},
         "level 2, the blue dragon's skill at step 2"},
    };
    for (const auto& c : cases) {
        // A fresh set for each case, so the rows replaced for level 1 are back in place when level
        // 2 is tried.
        std::vector<LevelRecord> levels = LevelGenerator::levels();
        levels[c.level - 1].rows = c.rows;
        const std::vector<std::string> faults = TutorialVerifier::verify(levels);
        // Exactly one fault also shows that the untouched levels still pass.
        ASSERT_EQ(faults.size(), 1u) << c.fault;
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
}

TEST(LevelOutput, EachSpecialFirstAppearsAloneInItsOwnLevel) {
    const std::string glass(1, rules::characterOf(rules::kGlass));
    const std::string egg(1, rules::characterOf(rules::kEgg));
    const std::string stone(1, rules::characterOf(rules::kBlueStone));
    const std::string magic = "fghijk";
    const std::vector<std::pair<std::string, int>> firsts{
        {glass, kGlassLevel}, {egg, kEggLevel}, {stone, kStoneLevel}, {magic, kMagicLevel}};
    const std::vector<LevelRecord> levels = LevelGenerator::levels();
    for (const auto& [special, first] : firsts) {
        // Counts the levels before the first one with the special; level numbers start at 1, hence
        // found + 1. A special that is missing everywhere gives one more than the number of levels
        // and fails the comparison.
        int found = 0;
        while (found < static_cast<int>(levels.size()) && !holds(levels[found], special)) ++found;
        EXPECT_EQ(found + 1, first) << special;
        for (const auto& [other, unused] : firsts) {
            if (other == special) continue;
            EXPECT_FALSE(holds(levels[first - 1], other)) << special << " with " << other;
        }
    }
}

}  // namespace
}  // namespace levelgen
