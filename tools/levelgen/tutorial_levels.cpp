#include "tutorial_levels.h"

namespace levelgen {

std::vector<std::string> TutorialLevels::rows(int level) {
    switch (level) {
        // Aiming: the shot up the middle bursts the 1s in front; the second goes on into the
        // pocket above, which touches a pair of every colour the queue can hold.
        case 1:
            return {"1122331122", "1223311223", "3311331122", "2231022b33", "3321013322", "1122112331"};
        // The dragon skill: the shot up the middle meets a block of 3s big enough to fill the bar.
        case 2:
            return {"2211221122", "1122112211", "2112211221", "12233331b2", "2123333211", "1213333122"};
        // Swapping: the 4 brought forward bounces low off the left wall into the 4s in the corner.
        case 3:
            return {"1122334411", "2233441122", "3344112233", "1122b33441",
                    "4441122331", "4441223311", "4442331122"};
        // The colour ball: the shot up the middle lands under a pair and takes its colour.
        case 4:
            return {"3311224433", "1122334411", "4433112244", "2211b43322",
                    "3344221133", "1122441122", "3311223344"};
        default:
            return {};
    }
}

}  // namespace levelgen
