#pragma once

#include <vector>

#include "sound.h"

// Renders a sound description to samples in -1..1.
class Synth {
public:
    static constexpr int kRate = 44100;
    static constexpr double kShortest = 0.4;

    struct Channels {
        std::vector<float> left;
        std::vector<float> right;
    };

    // The mean of the two channels.
    static std::vector<float> render(const Sound& design);
    static Channels renderStereo(const Sound& design);

private:
    static void addVoice(Channels& out, const Voice& v, unsigned seed);
    static void normalise(Channels& out, const Sound& design);
    static std::vector<float> mid(const Channels& c);
};
