#include "engine/ui/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Frames are counted with this slack so that N steps of 1/60 s land on frame N.
constexpr double kFrameSlack = 1e-4;

}  // namespace

Timeline* Timeline::create(int lastFrame, std::vector<TimelineTrack> tracks) {
    return makeObject<Timeline>(lastFrame, std::move(tracks));
}

bool Timeline::init(int lastFrame, std::vector<TimelineTrack> tracks) {
    lastFrame_ = std::max(0, lastFrame);
    tracks_ = std::move(tracks);
    return true;
}

int Timeline::clampFrame(int frame) const { return std::clamp(frame, 0, lastFrame_); }

void Timeline::play(int from, bool loop) { play(from, lastFrame_, loop); }

void Timeline::play(int start, int end, bool loop) {
    start_ = clampFrame(start);
    end_ = std::max(start_, clampFrame(end));
    loop_ = loop;
    playing_ = true;
    elapsed_ = 0;
    endsReached_ = 0;
    show(start_);
}

void Timeline::pauseAt(int frame) {
    playing_ = false;
    show(clampFrame(frame));
}

void Timeline::resume() {
    if (playing_ || !shown_) return;
    if (frame_ < start_ || frame_ > end_) {
        // Paused outside the last range: go on from there to the end.
        start_ = frame_;
        end_ = lastFrame_;
    }
    elapsed_ = static_cast<double>(frame_ - start_) / kFramesPerSecond;
    endsReached_ = 0;
    playing_ = true;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    reportMissingNodes();
    // A play or pause asked for before the timeline was run shows now.
    if (shown_) show(frame_);
}

void Timeline::reportMissingNodes() const {
    for (const TimelineTrack& track : tracks_) {
        if (!target_->findByName(track.nodeName())) {
            log("Timeline: no node named '%s' under '%s'", track.nodeName().c_str(), target_->name().c_str());
        }
    }
}

float Timeline::step(float dt) {
    if (!playing_) return 0;
    elapsed_ += dt;
    long frames = static_cast<long>(std::floor(elapsed_ * kFramesPerSecond + kFrameSlack));
    long span = end_ - start_;
    long ends = frames < span ? 0 : loop_ ? (frames - span) / (span + 1) + 1 : 1;
    int frame = loop_ ? start_ + static_cast<int>(frames % (span + 1))
                      : start_ + static_cast<int>(std::min(frames, span));
    if (!loop_ && ends > 0) playing_ = false;
    if (frame != frame_) show(frame);
    if (ends > endsReached_) {
        endsReached_ = ends;
        if (onLastFrame) onLastFrame();
    }
    return 0;
}

void Timeline::show(int frame) {
    frame_ = frame;
    shown_ = true;
    if (!target_) return;
    // Looked up each time: the game may remove animated nodes.
    for (const TimelineTrack& track : tracks_) {
        if (Node* node = target_->findByName(track.nodeName())) track.apply(*node, frame);
    }
}

Action* Timeline::clone() const { return create(lastFrame_, tracks_); }

}  // namespace engine
