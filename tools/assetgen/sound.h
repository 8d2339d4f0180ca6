#pragma once

#include <vector>

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One partial: an enveloped oscillator, optionally frequency-modulated and filtered.
struct Voice {
    Wave wave = Wave::Sine;
    double start = 0;  // seconds
    double length = 0.2;
    double freq = 440;   // at start; glides exponentially to freqEnd
    double freqEnd = 0;  // 0: no glide
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0;  // exponential decay rate per second
    double release = 0.02;
    double fmRatio = 0;  // modulator frequency / carrier, 0: none
    double fmIndex = 0;
    double lowpass = 0;  // Hz, 0: none
    double highpass = 0;
    double pan = 0;  // -1 left to 1 right
};

// Sound effects all come out this loud, the music a little below them (integrated LUFS).
inline constexpr double kEffectLoudness = -16;
inline constexpr double kMusicLoudness = -19;

struct Sound {
    double seconds = 0.5;
    std::vector<Voice> voices;
    double gain = 0.9;  // the highest peak allowed after bringing it to its loudness
    double loudness = kEffectLoudness;
    bool loop = false;  // what rings on past the end comes back in at the start, for a seamless loop
    bool stereo = false;
};
