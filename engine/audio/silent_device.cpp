/*
 * Pauses only playing music and resumes only paused music, so stopped music stays stopped.
 */
#include "engine/audio/silent_device.h"

namespace engine {

void SilentDevice::pauseMusic() {
    if (music_ == Music::Playing) music_ = Music::Paused;
}

void SilentDevice::resumeMusic() {
    if (music_ == Music::Paused) music_ = Music::Playing;
}

}  // namespace engine
