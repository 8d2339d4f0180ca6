#pragma once

#include <array>
#include <string>

// The bonus items a level may start with, by number from 1; 0 is none.
namespace rules {

struct BonusItem {
    int number;
    // The name the host's "use" event gives it.
    const char* event;
};

inline constexpr int kAimingLineItem = 1;
inline constexpr int kColorBallItem = 2;
inline constexpr int kFireBombItem = 3;
inline constexpr std::array<BonusItem, 3> kBonusItems{{
    {kAimingLineItem, "line"},
    {kColorBallItem, "color"},
    {kFireBombItem, "bomb"},
}};
inline constexpr int kBonusItemCount = static_cast<int>(kBonusItems.size());

inline constexpr bool isBonusItem(int number) { return number >= 1 && number <= kBonusItemCount; }
// Only for an item.
inline constexpr const BonusItem& bonusItem(int number) { return kBonusItems[number - 1]; }
// The item's picture file; only for an item.
std::string bonusItemPicture(int number);

}  // namespace rules
