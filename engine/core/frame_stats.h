#pragma once

#include <string>
#include <vector>

namespace engine {

// Figures of a run of frames, so anyone can see where a frame goes: how long
// frames take (median, 99th percentile, worst), how often a new picture is
// shown, the CPU of all threads per frame, the pixels drawn per frame
// against the output's size (the overdraw factor), and of the frames whose
// change was counted, the pixels that differ from the frame before.
class FrameStats {
public:
    struct Frame {
        double seconds = 0;     // the frame's own work, wall clock
        double cpuSeconds = 0;  // CPU time of every thread meanwhile
        bool presented = false;
        double pixels = 0;
        double changed = -1;  // below 0: not counted
    };
    struct Summary {
        int frames = 0;
        double p50 = 0, p99 = 0, worst = 0;  // seconds
        double presentsPerSecond = 0;
        double cpuPerFrame = 0;  // seconds
        double pixelsPerFrame = 0;
        double overdraw = 0;          // pixels per frame over the output's pixels
        double changedPerFrame = -1;  // below 0: no frame counted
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
