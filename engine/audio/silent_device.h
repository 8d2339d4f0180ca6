#pragma once

#include "engine/audio/audio_device.h"

namespace engine {

// Plays nothing but keeps the music's state, so a headless game sees music
// start, pause and stop as it would with sound.
class SilentDevice : public AudioDevice {
public:
    void playMusic(const std::string&, bool) override { music_ = Music::Playing; }
    void stopMusic() override { music_ = Music::Stopped; }
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return music_ == Music::Playing; }
    void preloadMusic(const std::string&) override {}

    bool playEffect(const std::string&, bool) override { return true; }
    void preloadEffect(const std::string&) override {}
    void stopAllEffects() override {}

    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

private:
    enum class Music { Stopped, Playing, Paused };
    Music music_ = Music::Stopped;
};

}  // namespace engine
