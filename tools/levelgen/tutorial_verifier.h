#pragma once

#include <string>
#include <vector>

#include "level_record.h"

namespace levelgen {

// Replays the guided shots of levels 1 to 4 on their layouts, for every cannon height, board
// descent and frame phase the game may shoot them with, and every colour the queue may hand over.
class TutorialVerifier {
public:
    // One line per level whose guide fails, naming the first case that fails.
    static std::vector<std::string> verify(const std::vector<LevelRecord>& levels);

private:
    static std::string verifyLevel(int level, const std::vector<LevelRecord>& levels);
};

}  // namespace levelgen
