/*
 * Reads the stored sound and music switches as a level starts, then lets each later request to
 * play through only while its own switch is on.
 */
#include "FrameSound.h"

#include "PlayerProgress.h"
#include "engine/audio/audio.h"

void FrameSound::start() {
    m_musicOn = PlayerProgress().get(StoreKeys::kMusicOn);
    if (m_musicOn) engine::Audio::instance().playMusic("music/playmusic.mp3", true);
    m_soundOn = PlayerProgress().get(StoreKeys::kSoundOn);
}

void FrameSound::playEffect(const char* path) const {
    if (m_soundOn) engine::Audio::instance().playEffect(path);
}

void FrameSound::playMusicOnce(const char* path) const {
    if (m_musicOn) engine::Audio::instance().playMusic(path, false);
}
