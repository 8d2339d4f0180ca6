#pragma once

#include <string>
#include <vector>

namespace levelgen {

inline constexpr int kTutorialLevels = 4;

// Levels 1 to 4 are drawn by hand around the shots their guides fire.
class TutorialLevels {
public:
    static std::vector<std::string> rows(int level);
};

}  // namespace levelgen
