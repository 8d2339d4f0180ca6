/*
 * Moves a frame counter through one animation and has the armature show the pose that results.
 * play finds an index by name and passes it to playByIndex; the owner's update then drives
 * advance, which wraps or stops at the end and fires the completion callback. An index_ of -1
 * means that nothing has been played, and length may not be called until it is set.
 */
#include "engine/anim/armature_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/platform/log.h"

namespace engine {
namespace {
// Frames are summed from float dt; this keeps frame N of 1/60 s steps on frame N.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

const ArmatureData* ArmaturePlayer::data() const { return owner_.data(); }

int ArmaturePlayer::length() const { return data()->animations()[index_].frames; }

std::string ArmaturePlayer::currentName() const {
    return index_ < 0 ? std::string() : data()->animations()[index_].name;
}

void ArmaturePlayer::play(const std::string& name, int loop) {
    int index = data() ? data()->animationIndex(name) : -1;
    if (index < 0) {
        log("Armature: %s has no animation %s", owner_.resourceName().c_str(), name.c_str());
        return;
    }
    playByIndex(index, loop);
}

void ArmaturePlayer::playByIndex(int index, int loop) {
    if (!data() || index < 0 || index >= static_cast<int>(data()->animations().size())) {
        log("Armature: %s has no animation %d", owner_.resourceName().c_str(), index);
        return;
    }
    index_ = index;
    frame_ = 0;
    loop_ = loop < 0 ? data()->animations()[index].loop : loop != 0;
    playing_ = true;
    complete_ = false;
    // Lets advance notice that a callback started an animation, even the same one again.
    ++generation_;
    owner_.showPose();
}

void ArmaturePlayer::gotoFrame(float frame) {
    if (index_ < 0) return;
    double len = length();
    // With 60 frames, frame 75 wraps to 15 when looping and is held at 60 when not.
    frame_ = loop_ ? std::fmod(std::max(0.0, double(frame)), len) : std::clamp(double(frame), 0.0, len);
    owner_.showPose();
}

void ArmaturePlayer::setSpeedScale(float scale) { speed_ = std::max(0.0f, scale); }

void ArmaturePlayer::advance(float dt) {
    if (!playing_) return;
    frame_ += double(dt) * ArmatureData::kFramesPerSecond * speed_;
    // A long dt can pass several ends, each with its own callback: at 30 frames, a counter of 70
    // fires twice and is left at 10.
    while (playing_ && frame_ >= length() - kFrameEpsilon) {
        if (loop_) {
            // The epsilon lets in a frame just short of the end, where the difference would be
            // slightly negative.
            frame_ = std::max(0.0, frame_ - length());
        } else {
            frame_ = length();
            playing_ = false;
            complete_ = true;
        }
        unsigned generation = generation_;
        fireComplete();
        // The callback started something else, which has shown its own pose.
        if (generation != generation_) return;
    }
    owner_.showPose();
}

void ArmaturePlayer::fireComplete() {
    // A copy: the callback may replace itself.
    if (auto fn = onComplete_) fn();
}

}  // namespace engine
