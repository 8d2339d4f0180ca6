/*
 * Builds an item's picture path from its number, so item 2 gives "dan/item2.png".
 */
#include "rules/bonus_items.h"

namespace rules {

std::string bonusItemPicture(int number) { return "dan/item" + std::to_string(number) + ".png"; }

}  // namespace rules
