#pragma once

#include <string>
#include <vector>

#include "geometry.h"
#include "picture.h"

struct BonePose {
    Vec position;
    double rotation = 0;
    Vec scale{1, 1};
    int opacity = 255;
};

struct Bone {
    std::string name;
    std::string parent;
    std::string image;  // frame of the armature's atlas, empty draws nothing
    BonePose pose;
    int z = 0;
    Vec anchor{0.5, 0.5};
};

// Offsets from the set-up pose: position added, rotation added, scale multiplied, opacity replaces.
struct BoneKey {
    int frame = 0;
    BonePose offset;
    std::string image;
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;
};

struct ArmatureAnimation {
    std::string name;
    int frames = 60;
    bool loop = true;
    std::vector<BoneTrack> tracks;
};

struct ArmaturePicture {
    std::string frame;
    Picture picture;
};

struct Armature {
    std::string name;
    std::vector<ArmaturePicture> pictures;
    std::vector<Bone> bones;
    std::vector<ArmatureAnimation> animations;
};
