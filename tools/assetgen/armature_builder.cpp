/*
 * Fills one armature design piece by piece; the adding calls return the builder so that they can
 * be chained. Pictures and bones pass part names through the same prefixing, which is how a bone's
 * image matches its picture.
 */
#include "armature_builder.h"

ArmatureBuilder::ArmatureBuilder(std::string name) { design_.name = std::move(name); }

// Part "head" of design "hand" becomes "hand_head.png".
std::string ArmatureBuilder::frame(const std::string& part) const {
    return design_.name + "_" + part + ".png";
}

ArmatureBuilder& ArmatureBuilder::picture(const std::string& part, Size size, Paint paint) {
    design_.pictures.push_back({frame(part), {size, std::move(paint)}});
    return *this;
}

ArmatureBuilder& ArmatureBuilder::bone(std::string name, std::string parent, const std::string& part,
                                       BonePose pose, int z, Vec anchor) {
    // An empty part must stay empty, as a prefixed name would make the bone ask for a picture.
    design_.bones.push_back(
        {std::move(name), std::move(parent), part.empty() ? "" : frame(part), pose, z, anchor});
    return *this;
}

ArmatureBuilder& ArmatureBuilder::animation(std::string name, int frames, bool loop,
                                            std::vector<BoneTrack> tracks) {
    design_.animations.push_back({std::move(name), frames, loop, std::move(tracks)});
    return *this;
}
