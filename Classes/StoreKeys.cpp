/*
 * Builds each level's star key: level 7 gives "lv_star_7".
 */
#include "StoreKeys.h"

#include <cstdio>

namespace StoreKeys {

std::string levelStarKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "lv_star_%d", level);
    return key;
}

}  // namespace StoreKeys
