/*
 * Finds how a code is drawn by searching the table of looks, and forms picture names by putting
 * the number into a file name.
 */
#include "rules/bubble_looks.h"

#include <cstdio>

namespace rules {

namespace {
std::string twoDigits(const char* format, int n) {
    // Holds the longer format even with an eleven-character int, 21 characters and the closing
    // zero.
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}
}  // namespace

const BubbleLook* lookOf(int code) {
    for (const BubbleLook& look : kBubbleLooks)
        if (code >= look.first && code <= look.last) return &look;
    return nullptr;
}

std::string bubblePicture(int code) { return twoDigits("ball%02d.png", code); }

const char* trappedDragonAnimation(int type) {
    // Type 2 gives index 1, "sgreen"; 0, 3 or 9 gives the last, so the index stays inside the
    // table.
    return kTrappedDragonAnimations[type >= 1 && type < kDragonTypes ? type - 1 : kDragonTypes - 1];
}

std::string dragonFacePicture(int type) { return twoDigits("dragon%02d.png", type); }

}  // namespace rules
