/*
 * Passes sound calls to an interchangeable output device. A call is noted first if recording is
 * on, then its path, if it has one, is resolved, and then it goes to device_. That pointer starts
 * as a SilentDevice and is replaced only through use, so calls need no null test. Because the note
 * comes before the lookup, requests for missing files are recorded too.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/mixer_device.h"
#include "engine/audio/silent_device.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : device_(std::make_unique<SilentDevice>()) {}

Audio::~Audio() = default;

void Audio::useRecordingDevice() {
    use(std::make_unique<SilentDevice>());
    recording_ = true;
}

bool Audio::useMixerDevice() {
    // The old device lets go of the sound card before the new one takes it.
    useRecordingDevice();
    std::string reason;
    std::unique_ptr<MixerDevice> mixer = MixerDevice::open(reason);
    if (!mixer) {
        log("Audio: no sound device (%s), playing silently", reason.c_str());
        // Recording stays on after a failure, since useRecordingDevice has already put the silent
        // device in place.
        return false;
    }
    use(std::move(mixer));
    recording_ = false;
    return true;
}

void Audio::use(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    // The volumes are kept in this class, so a setting made before the switch carries over to the
    // new device.
    device_->setMusicVolume(musicVolume_);
    device_->setEffectsVolume(effectsVolume_);
}

void Audio::record(const char* call, const std::string& path, bool loop) {
    if (recording_) calls_.push_back({call, path, loop});
}

std::string Audio::locate(const std::string& path) const {
    std::string full = FileUtils::instance().fullPath(path);
    if (full.empty()) log("Audio: %s not found", path.c_str());
    return full;
}

void Audio::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop);
    std::string full = locate(path);
    // Asking for a track that is not there still ends the old one.
    if (full.empty())
        device_->stopMusic();
    else
        device_->playMusic(full, loop);
}

void Audio::stopMusic() {
    record("stopMusic");
    device_->stopMusic();
}

void Audio::pauseMusic() {
    record("pauseMusic");
    device_->pauseMusic();
}

void Audio::resumeMusic() {
    record("resumeMusic");
    device_->resumeMusic();
}

void Audio::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
    std::string full = locate(path);
    // A missing file is only logged here and does not stop the current music, as it would in
    // playMusic.
    if (!full.empty()) device_->preloadMusic(full);
}

unsigned Audio::playEffect(const std::string& path, bool loop) {
    record("playEffect", path, loop);
    std::string full = locate(path);
    // 0 stands for a missing file or a device that did not start the effect. The counter moves
    // only on success, so a failed call uses up no id.
    if (full.empty() || !device_->playEffect(full, loop)) return 0;
    return ++lastEffect_;
}

void Audio::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    std::string full = locate(path);
    if (!full.empty()) device_->preloadEffect(full);
}

void Audio::stopAllEffects() {
    record("stopAllEffects");
    device_->stopAllEffects();
}

void Audio::setMusicVolume(float volume) {
    record("setMusicVolume");
    // Clamped before it is stored, so a device installed later also gets a value in range: 1.5 is
    // kept as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    record("setEffectsVolume");
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
