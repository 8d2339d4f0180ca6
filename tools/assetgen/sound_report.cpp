/*
 * Renders each sound asset and lists its length, loudness and peak as a Markdown table, skipping
 * other assets.
 */
#include "sound_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "loudness.h"
#include "synth.h"

std::string SoundReport::table(const std::vector<Asset>& assets) {
    std::string text = "| sound | seconds | loudness (LUFS) | peak (dBFS) |\n|---|---|---|---|\n";
    for (const Asset& asset : assets) {
        const Sound* sound = std::get_if<Sound>(&asset.look);
        if (!sound) continue;
        std::vector<float> samples = Synth::render(*sound);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        char line[160];
        // The floor of 1e-6 makes a silent sound read -120 dBFS instead of minus infinity. Lines
        // beyond 159 characters are cut.
        std::snprintf(line, sizeof line, "| %s | %.2f | %.1f | %.1f |\n", asset.path.c_str(),
                      double(samples.size()) / Synth::kRate, Loudness::integrated(samples, Synth::kRate),
                      20 * std::log10(std::max(peak, 1e-6f)));
        text += line;
    }
    return text;
}
