/*
 * Reads the switch from the settings store on each call, so a change counts from the next effect
 * on.
 */
#include "utils/Sound.h"

#include "StoreKeys.h"
#include "engine/audio/audio.h"
#include "engine/store/settings_store.h"

bool storedSoundOn(bool whenUnset) {
    return engine::SettingsStore::instance().getBool(StoreKeys::kSoundOn, whenUnset);
}

void playStoredSound(const std::string& path, bool whenUnset) {
    if (storedSoundOn(whenUnset)) engine::Audio::instance().playEffect(path);
}
