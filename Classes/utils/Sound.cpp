/*
 * Asks a fresh PlayerProgress for the switch on each call, and plays only when it is on.
 */
#include "utils/Sound.h"

#include "PlayerProgress.h"
#include "engine/audio/audio.h"

bool storedSoundOn(bool whenUnset) { return PlayerProgress().get(StoreKeys::kSoundOn.readWith(whenUnset)); }

void playStoredSound(const std::string& path, bool whenUnset) {
    if (storedSoundOn(whenUnset)) engine::Audio::instance().playEffect(path);
}
