#pragma once

#include <vector>

// Integrated loudness in LUFS of mono samples: K-weighted, 400 ms blocks every 100 ms, gated at
// -70 LUFS and 10 LU below the ungated mean, as broadcast meters measure it. A sound shorter
// than one block is measured as one block with silence after it.
class Loudness {
public:
    static constexpr double kSilence = -70;

    static double integrated(const std::vector<float>& samples, int rate);
};
