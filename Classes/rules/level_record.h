#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board_geometry.h"

namespace rules {

// The game reads the attributes by position: level number, ball count, an unused decimal.
enum AttributeIndex { kIdAttribute, kBallsAttribute, kRatioAttribute };
inline constexpr std::array<const char*, 3> kAttributeNames{"id", "balls", "ratio"};
inline constexpr int kRowLength = 10;
// A shot that reaches a level's last row from below docks in the row under it,
// so a level leaves the board's last row free.
inline constexpr int kMaxRows = kRows - 1;
inline constexpr int kDefaultBalls = 99;

struct Attribute {
    std::string name;
    std::string value;
};

// One level element as written in the file, before anything about it is trusted.
struct LevelRecord {
    std::vector<Attribute> attributes;
    std::vector<std::string> rows;
};

// The ball count a level plays with, and why the text was not used when it was not.
struct BallCount {
    int balls = kDefaultBalls;
    std::string fault;
};

std::optional<int> wholeNumber(std::string_view text);
// Empty for a whole number that fits an int, else what is wrong with the text.
std::string wholeNumberFault(std::string_view text);
std::optional<double> decimalNumber(const std::string& text);
// No text (no attribute) is the default; so is a text that is not a count from 0 up.
// A count of 0 is read as written: no shot can be fired.
BallCount ballCount(std::optional<std::string_view> text);
// The game finds a level by its first attribute.
std::optional<int> levelNumber(const LevelRecord& level);
const LevelRecord* findLevel(const std::vector<LevelRecord>& levels, int number);

}  // namespace rules
