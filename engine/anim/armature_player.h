#pragma once

#include <functional>
#include <string>

namespace engine {

class Armature;
class ArmatureData;

// Plays one animation of an armature at a time. Frames run at 60 a second
// times the speed scale; the owning armature advances it each frame.
class ArmaturePlayer {
public:
    explicit ArmaturePlayer(Armature& owner) : owner_(owner) {}
    ArmaturePlayer(const ArmaturePlayer&) = delete;
    ArmaturePlayer& operator=(const ArmaturePlayer&) = delete;

    // loop: -1 as the animation defines, 0 plays once, 1 repeats.
    void play(const std::string& name, int loop = -1);
    void playByIndex(int index, int loop = -1);
    // Jumps within the current animation; the frame is wrapped or held as it would play.
    void gotoFrame(float frame);
    void setSpeedScale(float scale);
    float speedScale() const { return speed_; }

    int currentIndex() const { return index_; }
    // "" while nothing has been played.
    std::string currentName() const;
    float currentFrame() const { return static_cast<float>(frame_); }
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    // Fires when a one-shot animation reaches its last frame, and at every loop's end.
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    void advance(float dt);

private:
    const ArmatureData* data() const;
    int length() const;
    void fireComplete();

    Armature& owner_;
    int index_ = -1;
    double frame_ = 0;
    bool loop_ = false;
    float speed_ = 1;
    bool playing_ = false;
    bool complete_ = false;
    unsigned generation_ = 0;
    std::function<void()> onComplete_;
};

}  // namespace engine
