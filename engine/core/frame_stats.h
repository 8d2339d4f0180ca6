#pragma once

#include <string>
#include <vector>

namespace engine {

// Figures of a run of frames, so anyone can see where a frame goes: how long
// frames take (median, 99th percentile, worst), how often a new picture is
// shown, the CPU of all threads per frame, and the pixels drawn per frame
// against the output's size (the overdraw factor).
class FrameStats {
public:
    struct Frame {
        double seconds = 0;     // the frame's own work, wall clock
        double cpuSeconds = 0;  // CPU time of every thread meanwhile
        bool presented = false;
        double pixels = 0;
    };
    struct Summary {
        int frames = 0;
        double p50 = 0, p99 = 0, worst = 0;  // seconds
        double presentsPerSecond = 0;
        double cpuPerFrame = 0;  // seconds
        double pixelsPerFrame = 0;
        double overdraw = 0;  // pixels per frame over the output's pixels
    };

    void add(const Frame& frame) { frames_.push_back(frame); }
    // Over `span` seconds of wall clock, for an output of `outputPixels`.
    Summary summary(double span, double outputPixels) const;
    static std::string format(const Summary& s);
    void clear() { frames_.clear(); }
    bool empty() const { return frames_.empty(); }

private:
    std::vector<Frame> frames_;
};

}  // namespace engine
