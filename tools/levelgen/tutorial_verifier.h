#pragma once

#include <string>
#include <vector>

#include "level_record.h"

namespace levelgen {

// Replays the guided shots of levels 1 to 4 on their layouts, for every cannon height, board
// descent and frame phase the game may shoot them with, and every colour the queue may hand over;
// then the blue dragon's skill that ends level 2's guide, for any bubble it may pick.
class TutorialVerifier {
public:
    // One line per level whose guide fails, naming the first case that fails.
    static std::vector<std::string> verify(const std::vector<LevelRecord>& levels);

private:
    static std::string verifyLevel(int level, const std::vector<LevelRecord>& levels);
};

}  // namespace levelgen
