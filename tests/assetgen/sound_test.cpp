// The music runs over a minute per loop, each track its own, and comes round without a step;
// the effects are equally loud and the music a little below them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "asset_table.h"
#include "loudness.h"
#include "synth.h"

namespace {

std::map<std::string, std::vector<float>> renderedSounds() {
    std::map<std::string, std::vector<float>> sounds;
    for (const Asset& asset : assetTable())
        if (const Sound* sound = std::get_if<Sound>(&asset.look)) sounds[asset.path] = Synth::render(*sound);
    return sounds;
}

const std::map<std::string, std::vector<float>>& sounds() {
    static const auto all = renderedSounds();
    return all;
}

const char* const kLoops[] = {"music/bg.mp3", "music/playmusic.mp3", "music/gamemusic.mp3"};
const char* const kJingles[] = {"music/success.mp3", "music/failure.mp3"};

bool isMusic(const std::string& path) {
    return std::find(std::begin(kLoops), std::end(kLoops), path) != std::end(kLoops) ||
           std::find(std::begin(kJingles), std::end(kJingles), path) != std::end(kJingles);
}

// How alike two tracks sound sample by sample over their common length, 0 to 1.
double likeness(const std::vector<float>& a, const std::vector<float>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    return std::fabs(ab) / std::sqrt(aa * bb);
}

TEST(Music, EveryLoopRunsAMinuteAndNoTwoAreAlike) {
    for (const char* path : kLoops) {
        const std::vector<float>& track = sounds().at(path);
        EXPECT_GE(track.size(), 60u * Synth::kRate) << path;
        for (const char* other : kLoops) {
            if (other == path) continue;
            EXPECT_LT(likeness(track, sounds().at(other)), 0.2) << path << " and " << other;
        }
    }
}

TEST(Music, EveryLoopMeetsItsStartWithoutAStep) {
    // From the last sample to the first is a step like any other of the music.
    for (const char* path : kLoops) {
        const std::vector<float>& track = sounds().at(path);
        ASSERT_FALSE(track.empty()) << path;
        double largest = 0;
        for (size_t i = 1; i < track.size(); ++i)
            largest = std::max(largest, double(std::fabs(track[i] - track[i - 1])));
        EXPECT_LE(std::fabs(track.front() - track.back()), largest) << path;
    }
}

TEST(Loudness, EffectsAreEvenAndTheMusicALittleBelow) {
    for (const auto& [path, samples] : sounds()) {
        const double lufs = Loudness::integrated(samples, Synth::kRate);
        if (isMusic(path)) {
            EXPECT_LE(lufs, kEffectLoudness - 2) << path;
            EXPECT_GE(lufs, kEffectLoudness - 6) << path;
        } else {
            EXPECT_NEAR(lufs, kEffectLoudness, 2.5) << path;
        }
    }
}

TEST(Loudness, MeasuresASteadyToneAsMetersDo) {
    // A full-scale 1 kHz sine reads -3.01 LUFS; half its amplitude 6 LU less; silence the floor.
    struct Case {
        double amplitude, lufs;
    };
    for (Case c : {Case{1.0, -3.01}, Case{0.5, -9.03}, Case{0.0, Loudness::kSilence}}) {
        std::vector<float> tone(Synth::kRate * 2);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<float>(c.amplitude *
                                         std::sin(2 * 3.14159265358979 * 1000 * double(i) / Synth::kRate));
        EXPECT_NEAR(Loudness::integrated(tone, Synth::kRate), c.lufs, 0.15) << c.amplitude;
    }
}

}  // namespace
