#pragma once

#include <array>
#include <string>

#include "rules/bubble_codes.h"

// How each bubble code is drawn, for the game that shows it and the asset
// generator that paints it. A trapped dragon is drawn by its type instead.
namespace rules {

struct BubbleLook {
    int first;
    int last;
    // Null: the code's own picture ("ball%02d.png"). Otherwise the animation,
    // playing movement code - first.
    const char* animation;
    // The animation starts at a random frame instead, so stones do not glint together.
    bool randomFrame;
    // Codes only ever fired; their look fades as one when the cannon lets it go.
    bool shotOnly;
};

inline constexpr std::array<BubbleLook, 9> kBubbleLooks{{
    {kFirstColor, kLastColor, nullptr, false, false},
    {kGlass, kGlass, nullptr, false, false},
    {kInert, kInert, nullptr, false, false},
    {kBlueStone, kBlueStone, "bluestone", true, false},
    {kEgg, kEgg, nullptr, false, false},
    {kFirstMagic, kLastMagic, "magicagentia", false, false},
    {kFireBomb, kFireBomb, "firebomb", false, true},
    {kColorBall, kColorBall, nullptr, false, false},
    {kLightBomb, kLightBomb, "lightbomb", false, true},
}};

// The look of a code, or null (empty cells, trapped dragons, unknown codes).
const BubbleLook* lookOf(int code);
std::string bubblePicture(int code);

// The trapped dragon's animation by dragon type; every other type is the last.
inline constexpr std::array<const char*, kDragonTypes> kTrappedDragonAnimations{"sblue", "sgreen", "spink"};
const char* trappedDragonAnimation(int type);
// The dragon's face on a fired trapped-dragon bubble, by type 1-3.
std::string dragonFacePicture(int type);

}  // namespace rules
