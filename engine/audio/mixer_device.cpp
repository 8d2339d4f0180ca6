/*
 * Plays music and effects through SDL_mixer. open() brings up SDL's audio subsystem, then the
 * mixer, and constructs the device only when both succeed, so the other methods can count on an
 * open mixer. Play and preload calls go through music() and chunk(), which load a path on first
 * use and keep the result, failures included, until the destructor.
 */
#include "engine/audio/mixer_device.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Truncates to the mixer's integer scale of 0 to 128, so 0.5 becomes 64.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Read before the subsystem is shut down, since SDL calls may replace the error text.
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Not fatal: WAV files still play without the MP3 decoder.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("Audio: no MP3 decoder (%s)", Mix_GetError());
    Mix_AllocateChannels(16);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<MixerDevice>(new MixerDevice());
}

// Playback halts before its data is freed, and everything is freed before the mixer closes. Null
// entries from failed loads are accepted by the free calls.
MixerDevice::~MixerDevice() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : music_) Mix_FreeMusic(m);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerDevice::music(const std::string& path) {
    auto found = music_.find(path);
    if (found != music_.end()) return found->second;
    // Streamed from its bytes, which stay for as long as the track.
    std::vector<uint8_t>& bytes = musicBytes_[path];
    // Map entries do not move, so the buffer stays put while other tracks are added.
    bytes = FileUtils::instance().readBytes(path).value_or(std::vector<uint8_t>());
    Mix_Music* m = bytes.empty()
                       ? nullptr
                       : Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!m) log("Audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
    music_[path] = m;
    return m;
}

Mix_Chunk* MixerDevice::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readBytes(path);
    // The chunk holds its own decoded samples, so the file's bytes can go when this returns.
    Mix_Chunk* c = bytes
                       ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
                       : nullptr;
    if (!c) log("Audio: cannot load sound %s (%s)", path.c_str(), Mix_GetError());
    chunks_[path] = c;
    return c;
}

void MixerDevice::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        Mix_HaltMusic();
        return;
    }
    // Music counts plays, so 1 means once; Mix_PlayChannel counts extra repeats, so there 0 means
    // once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("Audio: cannot play %s (%s)", path.c_str(), Mix_GetError());
}

void MixerDevice::stopMusic() { Mix_HaltMusic(); }

void MixerDevice::pauseMusic() { Mix_PauseMusic(); }

void MixerDevice::resumeMusic() { Mix_ResumeMusic(); }

// SDL_mixer still reports paused music as playing, hence the second test.
bool MixerDevice::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

bool MixerDevice::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    // No free channel drops the sound, as a busy mixer would.
    return c && Mix_PlayChannel(-1, c, loop ? -1 : 0) >= 0;
}

void MixerDevice::stopAllEffects() { Mix_HaltChannel(-1); }

void MixerDevice::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void MixerDevice::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

}  // namespace engine
