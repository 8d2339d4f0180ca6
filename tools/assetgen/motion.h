#pragma once

#include <string>
#include <utility>
#include <vector>

#include "armature.h"

// Builds bone tracks: keyed paths, looping waves and picture switches.
class Motion {
public:
    static BonePose pose(double x = 0, double y = 0, double rotation = 0, double sx = 1, double sy = 1,
                         int opacity = 255);

    static BoneTrack path(std::string bone, std::vector<std::pair<int, BonePose>> keys);
    // A loop of `cycles` sine periods over `frames`; scale swings around 1 by (scale - 1),
    // opacity dips from 255 by (255 - opacity).
    static BoneTrack wave(std::string bone, int frames, int cycles, BonePose amplitude, double phase = 0);
    // Sets the picture on every key, switching at the given frames; keys are added there.
    static BoneTrack pictures(BoneTrack track, std::string first,
                              std::vector<std::pair<int, std::string>> switches);
    static BoneTrack hold(std::string bone, BonePose offset, int frames);

private:
    static BonePose lerp(const BonePose& a, const BonePose& b, double t);
    static BonePose at(const BoneTrack& track, int frame);
};
