/*
 * Condenses the recorded frames into averages, percentiles and rates, then prints those as one
 * line of text. The summary sorts a copy of the frame times, so the recorded order stays as it
 * was. Times are kept in seconds until the formatting step turns them into milliseconds.
 */
#include "engine/core/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Nearest rank: the smallest value at or above the given share of them.
double percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    // With 10 values a share of 0.99 gives ceil(9.9) = 10, the largest, and 0.5 gives 5, the fifth
    // smallest. Clamping the rank to 1..size keeps the index inside the vector.
    auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

}  // namespace

FrameStats::Summary FrameStats::summary(double span, double outputPixels) const {
    Summary s;
    s.frames = static_cast<int>(frames_.size());
    // Without frames the averages below would divide by zero and back() would have no element.
    if (frames_.empty()) return s;
    std::vector<double> times;
    times.reserve(frames_.size());
    double cpu = 0, pixels = 0, changed = 0;
    int presents = 0, counted = 0;
    for (const Frame& f : frames_) {
        times.push_back(f.seconds);
        cpu += f.cpuSeconds;
        pixels += f.pixels;
        presents += f.presented;
        // Uncounted frames stay out of both the sum and the divisor: 100, -1 and 300 average 200.
        if (f.changed >= 0) changed += f.changed, ++counted;
    }
    std::sort(times.begin(), times.end());
    s.p50 = percentile(times, 0.5);
    s.p99 = percentile(times, 0.99);
    s.worst = times.back();
    s.presentsPerSecond = span > 0 ? presents / span : 0;
    s.cpuPerFrame = cpu / s.frames;
    s.pixelsPerFrame = pixels / s.frames;
    s.overdraw = outputPixels > 0 ? s.pixelsPerFrame / outputPixels : 0;
    if (counted > 0) s.changedPerFrame = changed / counted;
    return s;
}

std::string FrameStats::format(const Summary& s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames %d  frame ms p50 %.2f p99 %.2f worst %.2f  presents/s %.1f  cpu ms/frame %.2f  "
                  "pixels/frame %.0f (overdraw %.2f)",
                  s.frames, s.p50 * 1000, s.p99 * 1000, s.worst * 1000, s.presentsPerSecond,
                  s.cpuPerFrame * 1000, s.pixelsPerFrame, s.overdraw);
    std::string out = line;
    if (s.changedPerFrame >= 0) {
        std::snprintf(line, sizeof line, "  changed/frame %.0f", s.changedPerFrame);
        out += line;
    }
    return out;
}

}  // namespace engine
