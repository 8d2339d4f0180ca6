#pragma once

#include <vector>

#include "sound.h"

// Renders a sound description to mono samples in -1..1.
class Synth {
public:
    static constexpr int kRate = 22050;

    static std::vector<float> render(const Sound& design);

private:
    static void addVoice(std::vector<float>& out, const Voice& v, unsigned seed);
};
