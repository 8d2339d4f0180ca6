#pragma once

#include <vector>

#include "sound.h"

// Short effects built from a few parametric shapes; the table combines them.
class SoundRecipes {
public:
    static double midi(int note);

    static Sound sweep(Wave wave, double from, double to, double seconds, double decay = 8);
    static Sound noise(double seconds, double lowpass, double highpass, double decay);
    static Sound notes(std::vector<int> midiNotes, double step, double length, Wave wave, double fmRatio = 0);
    static Sound later(Sound sound, double seconds);
    static Sound mix(std::vector<Sound> parts);
};
