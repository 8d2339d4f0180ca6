/*
 * Measures the loudness of a mono sample run as a single figure. The samples pass through two
 * filters, their mean square is taken over overlapping blocks, and quiet blocks are left out in
 * two gating passes before the rest are averaged.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A second-order filter that remembers its last two inputs and outputs, so samples must arrive in
// order and each run needs a fresh one.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values shift first, or they would be overwritten before being saved.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, worked out for the sample rate: the head's high shelf and
// the low cut.
Biquad highShelf(int rate) {
    const double gain = 4.0, q = 1 / std::sqrt(2.0), centre = 1500;
    const double a = std::pow(10, gain / 40), w = 2 * kPi * centre / rate, alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w), root = 2 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + root;
    return {a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - root) / a0};
}

Biquad lowCut(int rate) {
    const double q = 0.5, centre = 38;
    const double w = 2 * kPi * centre / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Zero has no logarithm, so silence gets a value far below normal gates.
double toLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -1e9; }

}  // namespace

double Loudness::integrated(const std::vector<float>& samples, int rate) {
    // At 48000 Hz a block is 19200 samples and the hop 4800, so neighbours overlap by three
    // quarters. The rate must be at least 10 to keep the hop above 0.
    const size_t block = static_cast<size_t>(rate * 0.4), hop = static_cast<size_t>(rate * 0.1);
    // Short sounds are padded with silence to fill one block.
    std::vector<double> weighted(std::max(samples.size(), block), 0.0);
    Biquad shelf = highShelf(rate), cut = lowCut(rate);
    for (size_t i = 0; i < weighted.size(); ++i)
        weighted[i] = cut.step(shelf.step(i < samples.size() ? samples[i] : 0.0));
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= weighted.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += weighted[i] * weighted[i];
        blocks.push_back(sum / block);
    }
    auto gatedMean = [&blocks](double gate) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (toLufs(z) > gate) sum += z, ++n;
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(kSilence);
    if (ungated == 0) return kSilence;
    // The second gate sits 10 below the first mean: a mean of -20 drops blocks at -30 or lower.
    return std::max(toLufs(gatedMean(toLufs(ungated) - 10)), kSilence);
}
