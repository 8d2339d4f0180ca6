/*
 * Sums a sound's voices, folds and fades loops, and scales the result to the wanted loudness, all
 * through static methods without state.
 */
#pragma once

#include <vector>

#include "sound.h"

// Renders a sound description to mono samples in -1..1.
class Synth {
public:
    static constexpr int kRate = 22050;
    static constexpr double kShortest = 0.4;
    static constexpr double kLoopFade = 0.012;

    static std::vector<float> render(const Sound& design);

private:
    static void addVoice(std::vector<float>& out, const Voice& v, unsigned seed);
    static void normalise(std::vector<float>& samples, const Sound& design);
    static void easeEnds(std::vector<float>& samples);
};
