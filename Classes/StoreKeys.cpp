/*
 * Builds the key under which a level's stars are kept and writes a new player's starting values.
 */
#include "StoreKeys.h"

#include <cstdio>

#include "engine/store/settings_store.h"

namespace StoreKeys {

std::string levelStarKey(int level) {
    char key[32];
    // The prefix, the longest 32-bit number with its sign and the terminator take 20 bytes of the
    // 32.
    std::snprintf(key, sizeof key, "lv_star_%d", level);
    return key;
}

// Overwrites without looking, so calling it again would reset coins, dragons and sound switches.
void seedFirstRun() {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kTotalGolds, 20);
    store.setInt(kPlayOns, 1);
    store.setInt(kCurrentSelectedDragon, 1);
    store.setBool(kBlueDragonOpenFlag, true);
    store.setBool(kGreenDragonOpenFlag, false);
    store.setBool(kPinkDragonOpenFlag, false);
    store.setBool(kSoundOn, true);
    store.setBool(kMusicOn, true);
}

}  // namespace StoreKeys
