/*
 * Builds sound descriptions out of voices; no samples are made here. Sweeps, noises and note runs
 * are the raw shapes, which later shifts in time and mix overlays. The raw shapes last 0.02
 * seconds longer than their voices, so the end of a voice is not cut off.
 */
#include "sound_recipes.h"

#include <algorithm>
#include <cmath>

// Note 69 is 440 Hz and 12 notes double it, so 81 is 880.
double SoundRecipes::midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Sound SoundRecipes::sweep(Wave wave, double from, double to, double seconds, double decay) {
    Voice v;
    v.wave = wave;
    v.length = seconds;
    v.freq = from;
    v.freqEnd = to;
    v.decay = decay;
    v.lowpass = wave == Wave::Sine ? 0 : 5000;
    return {seconds + 0.02, {v}, 0.85};
}

Sound SoundRecipes::noise(double seconds, double lowpass, double highpass, double decay) {
    Voice v;
    v.wave = Wave::Noise;
    v.length = seconds;
    v.decay = decay;
    v.attack = 0.01;
    v.lowpass = lowpass;
    v.highpass = highpass;
    return {seconds + 0.02, {v}, 0.85};
}

Sound SoundRecipes::notes(std::vector<int> midiNotes, double step, double length, Wave wave, double fmRatio) {
    Sound design{0, {}, 0.85};
    for (size_t i = 0; i < midiNotes.size(); ++i) {
        Voice v;
        v.wave = wave;
        v.start = i * step;
        v.length = length;
        v.freq = midi(midiNotes[i]);
        // Leaves about 5% of the level at the note's end, whatever its length, since exp(-3) is
        // 0.05.
        v.decay = 3 / length;
        v.fmRatio = fmRatio;
        v.fmIndex = fmRatio > 0 ? 2.5 : 0;
        v.lowpass = wave == Wave::Sine ? 0 : 4000;
        v.amp = 0.4;
        design.voices.push_back(v);
        design.seconds = std::max(design.seconds, v.start + length + 0.02);
    }
    return design;
}

Sound SoundRecipes::later(Sound sound, double seconds) {
    for (Voice& v : sound.voices) v.start += seconds;
    sound.seconds += seconds;
    return sound;
}

Sound SoundRecipes::mix(std::vector<Sound> parts) {
    // Gain and loudness of the parts are dropped for those of the mix.
    Sound out{0, {}, 0.85};
    for (Sound& p : parts) {
        out.voices.insert(out.voices.end(), p.voices.begin(), p.voices.end());
        out.seconds = std::max(out.seconds, p.seconds);
    }
    return out;
}
