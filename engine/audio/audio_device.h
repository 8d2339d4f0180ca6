#pragma once

#include <string>

namespace engine {

// What plays the sounds. Paths arrive resolved to existing files.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False while paused or stopped.
    virtual bool isMusicPlaying() const = 0;
    virtual void preloadMusic(const std::string& path) = 0;

    // False when nothing could be played.
    virtual bool playEffect(const std::string& path, bool loop) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;

    // 0..1
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
