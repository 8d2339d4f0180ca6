#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rules {

// The game reads the attributes by position: level number, ball count, an unused decimal.
enum AttributeIndex { kIdAttribute, kBallsAttribute, kRatioAttribute };
inline constexpr std::array<const char*, 3> kAttributeNames{"id", "balls", "ratio"};
inline constexpr int kRowLength = 10;
inline constexpr int kMaxRows = 100;

struct Attribute {
    std::string name;
    std::string value;
};

// One level element as written in the file, before anything about it is trusted.
struct LevelRecord {
    std::vector<Attribute> attributes;
    std::vector<std::string> rows;
};

std::optional<int> wholeNumber(const std::string& text);
std::optional<double> decimalNumber(const std::string& text);
// The game finds a level by its first attribute.
std::optional<int> levelNumber(const LevelRecord& level);
const LevelRecord* findLevel(const std::vector<LevelRecord>& levels, int number);

}  // namespace rules
