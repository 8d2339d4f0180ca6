#pragma once

#include <string>
#include <vector>

#include "armature.h"

// Collects an armature's pictures, bones and animations; picture frames get the
// armature's name as a prefix so they never clash with other atlases.
class ArmatureBuilder {
public:
    explicit ArmatureBuilder(std::string name);

    ArmatureBuilder& picture(const std::string& part, Size size, Paint paint);
    ArmatureBuilder& bone(std::string name, std::string parent, const std::string& part, BonePose pose, int z,
                          Vec anchor = {0.5, 0.5});
    ArmatureBuilder& animation(std::string name, int frames, bool loop, std::vector<BoneTrack> tracks);
    std::string frame(const std::string& part) const;
    Armature build() const { return design_; }

private:
    Armature design_;
};
