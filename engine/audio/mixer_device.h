#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

// Sound through SDL_mixer: MP3 and WAV, music streamed, effects decoded once
// and kept.
class MixerDevice : public AudioDevice {
public:
    // Null, with the reason, when no audio device opens (no sound card).
    static std::unique_ptr<MixerDevice> open(std::string& reason);
    ~MixerDevice() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void preloadMusic(const std::string& path) override { music(path); }

    bool playEffect(const std::string& path, bool loop) override;
    void preloadEffect(const std::string& path) override { chunk(path); }
    void stopAllEffects() override;

    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    MixerDevice() = default;
    // Loaded on first use; a file that does not decode is logged once and
    // stays null.
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, std::vector<uint8_t>> musicBytes_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
