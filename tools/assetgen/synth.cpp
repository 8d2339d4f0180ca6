#include "synth.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

double oscillator(Wave wave, double phase, unsigned& noise) {
    double frac = phase / kTwoPi - std::floor(phase / kTwoPi);
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            return 4 * std::fabs(frac - 0.5) - 1;
        case Wave::Square:
            return frac < 0.5 ? 0.7 : -0.7;
        case Wave::Saw:
            return 2 * frac - 1;
        case Wave::Noise:
            // Xorshift steps the caller's state, so each call continues the voice's noise; the low
            // 16 bits map to -1..1.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return (noise & 0xffff) / 32767.5 - 1;
    }
    return 0;
}

double envelope(const Voice& v, double t) {
    double a = v.attack > 0 ? std::min(t / v.attack, 1.0) : 1.0;
    double r = v.release > 0 && t > v.length - v.release ? (v.length - t) / v.release : 1.0;
    return a * std::exp(-v.decay * t) * std::max(r, 0.0);
}

double onePole(double cutoff) { return 1 - std::exp(-kTwoPi * cutoff / Synth::kRate); }
}  // namespace

void Synth::addVoice(Channels& out, const Voice& v, unsigned seed) {
    size_t first = static_cast<size_t>(v.start * kRate);
    size_t count = static_cast<size_t>(v.length * kRate);
    double carrier = 0, modulator = 0, low = 0, lowForHigh = 0;
    double lowK = v.lowpass > 0 ? onePole(v.lowpass) : 1, highK = v.highpass > 0 ? onePole(v.highpass) : 0;
    double glide = v.freqEnd > 0 ? std::log(v.freqEnd / v.freq) : 0;
    unsigned noise = seed * 2654435761u + 12345u;
    // Balance: the far side gives way, the near one keeps the voice's level.
    const double toLeft = std::min(1.0, 1 - v.pan), toRight = std::min(1.0, 1 + v.pan);
    for (size_t i = 0; i < count && first + i < out.left.size(); ++i) {
        double t = double(i) / kRate;
        double f = v.freq * std::exp(glide * t / v.length);
        carrier += kTwoPi * f / kRate;
        modulator += kTwoPi * f * v.fmRatio / kRate;
        double phase = carrier + (v.fmRatio > 0 ? v.fmIndex * std::sin(modulator) : 0);
        double s = oscillator(v.wave, phase, noise);
        low += lowK * (s - low);
        lowForHigh += highK * (low - lowForHigh);
        const double sample = (low - lowForHigh) * v.amp * envelope(v, t);
        out.left[first + i] += static_cast<float>(sample * toLeft);
        out.right[first + i] += static_cast<float>(sample * toRight);
    }
}

std::vector<float> Synth::render(const Sound& design) { return mid(renderStereo(design)); }

std::vector<float> Synth::mid(const Channels& c) {
    std::vector<float> out(c.left.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = (c.left[i] + c.right[i]) / 2;
    return out;
}

// A loop ends where it began: what rings past its end is added in at its start, and a gapless
// decoder plays the samples back to back, so nothing needs fading at the seam.
Synth::Channels Synth::renderStereo(const Sound& design) {
    // A meter needs 400 ms to judge a sound; short effects get silence up to that.
    const double seconds = design.loop ? design.seconds : std::max(design.seconds, kShortest);
    const size_t length = static_cast<size_t>(seconds * kRate);
    size_t reach = length;
    if (design.loop)
        for (const Voice& v : design.voices)
            reach = std::max(reach, static_cast<size_t>((v.start + v.length) * kRate) + 1);
    Channels out{std::vector<float>(reach, 0.0f), std::vector<float>(reach, 0.0f)};
    unsigned seed = 1;
    for (const Voice& v : design.voices) addVoice(out, v, seed++);
    for (std::vector<float>* channel : {&out.left, &out.right}) {
        for (size_t i = length; i < channel->size(); ++i) (*channel)[i % length] += (*channel)[i];
        channel->resize(length);
    }
    normalise(out, design);
    return out;
}

// To the sound's loudness, unless that would push a peak above its gain.
// Measured on the channels' mean.
void Synth::normalise(Channels& out, const Sound& design) {
    float peak = 0;
    for (const std::vector<float>* channel : {&out.left, &out.right})
        for (float s : *channel) peak = std::max(peak, std::fabs(s));
    if (peak == 0) return;
    const double measured = Loudness::integrated(mid(out), kRate);
    double k = std::pow(10.0, (design.loudness - measured) / 20);
    k = std::min(k, design.gain / peak);
    for (std::vector<float>* channel : {&out.left, &out.right})
        for (float& s : *channel) s = static_cast<float>(s * k);
}
