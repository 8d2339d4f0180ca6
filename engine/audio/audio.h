#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

// Background music and sound effects. On the recording device every call is
// kept in order, so a run can be inspected afterwards; the mixer keeps none, so
// a long session does not grow. Paths are looked up through FileUtils; a
// missing file is logged and plays nothing.
class Audio {
public:
    struct Call {
        std::string call;
        std::string path;
        bool loop = false;
        bool operator==(const Call&) const = default;
    };

    static Audio& instance();

    // Plays nothing (headless); the default until the program picks a device.
    void useRecordingDevice();
    // SDL_mixer. Without a sound device this logs once, stays on the
    // recording device and returns false.
    bool useMixerDevice();

    void playMusic(const std::string& path, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const { return device_->isMusicPlaying(); }
    void preloadMusic(const std::string& path);

    // An id for the sound, 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false);
    void preloadEffect(const std::string& path);
    void stopAllEffects();

    // 0..1, clamped.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

private:
    Audio();
    ~Audio();
    void use(std::unique_ptr<AudioDevice> device);
    void record(const char* call, const std::string& path = {}, bool loop = false);
    // The file's full path, or "" (logged) when it is nowhere.
    std::string locate(const std::string& path) const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<Call> calls_;
    bool recording_ = true;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffect_ = 0;
};

}  // namespace engine
