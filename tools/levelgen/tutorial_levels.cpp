#include "tutorial_levels.h"

namespace levelgen {

std::vector<std::string> TutorialLevels::rows(int level) {
    switch (level) {
        // Aiming: the shot up the middle bursts the 1s in front; the second goes on into the
        // pocket above, which touches a pair of every colour the queue can hold, and frees the
        // dragon hanging at its top.
        case 1:
            return {"1122331122", "1223311223", "3311331122", "2231b22233", "3321013322", "1122112331"};
        // The dragon skill: the shot up the middle meets a block of 3s big enough to fill the bar.
        // All it leaves is a winding chain from the ceiling down to the dragon, so any bubble the
        // skill knocks off brings the dragon down with it.
        case 2:
            return {"3313333333", "1312211322", "1233333231", "2322112311",
                    "1313333322", "131221b311", "2233333322"};
        // Swapping: the 4 brought forward bounces low off the left wall into the 4s in the corner,
        // where the dragon hangs.
        case 3:
            return {"1122224411", "2222441122", "2244112222", "1122222441",
                    "4441122221", "4441222211", "b442221122"};
        // The colour ball: the shot up the middle lands under a pair, takes its colour and brings
        // down the dragon hanging beside it.
        case 4:
            return {"3311221133", "1122331111", "1133112211", "2211213322",
                    "3311221133", "1122111122", "33112b3311"};
        default:
            return {};
    }
}

}  // namespace levelgen
