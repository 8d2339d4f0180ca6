#pragma once

#include <functional>
#include <vector>

#include "engine/core/action.h"
#include "engine/ui/timeline_track.h"

namespace engine {

// A layout file's animation, run as an action on the layout's root (so it
// pauses with that node and with the Director). 60 frames a second; frame
// numbers run from 0 to lastFrame(). It never finishes on its own: a play
// that does not loop holds its end frame until the next play.
class Timeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;

    static Timeline* create(int lastFrame, std::vector<TimelineTrack> tracks);
    bool init(int lastFrame, std::vector<TimelineTrack> tracks);

    // From a frame to the last one.
    void play(int from, bool loop);
    // Frames start to end, both shown.
    void play(int start, int end, bool loop);
    // Shows the frame and holds it; resume() goes on from there.
    void pauseAt(int frame);
    void resume();
    int currentFrame() const { return frame_; }
    bool isPlaying() const { return playing_; }
    int lastFrame() const { return lastFrame_; }
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }

    // Called each time the end frame of a play is reached.
    std::function<void()> onLastFrame;

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    float duration() const override { return -1; }
    Action* clone() const override;

protected:
    Timeline() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    void show(int frame);
    void reportMissingNodes() const;
    int clampFrame(int frame) const;

    int lastFrame_ = 0;
    std::vector<TimelineTrack> tracks_;
    int start_ = 0, end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool shown_ = false;  // a play or pause has set a frame to show
    int frame_ = 0;
    double elapsed_ = 0;
    long endsReached_ = 0;
};

}  // namespace engine
