/*
 * Turns bone data from ArmatureCache into a tree of sprites and places them. init looks the data
 * up, makes one sprite per bone and shows a first pose; after that, update hands the frame time to
 * the player. showPose asks the data for each bone's local pose, combines it with the parent
 * bone's and passes the result to showBone. The bone's index is shared by the data, bones_,
 * shownImages_ and the poses, so their order must stay the same.
 */
#include "engine/anim/armature.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/anim/armature_cache.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

using Pose = ArmatureData::Pose;

// Clockwise, as node rotations are.
Vec2 rotateClockwise(Vec2 p, float degrees) {
    float r = degToRad(degrees), c = std::cos(r), s = std::sin(r);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

// A child bone's pose in armature space. Shear from non-uniform parent scale
// is dropped: a node cannot show it.
Pose inParent(const Pose& parent, const Pose& local) {
    // Opacity and image stay the child's own. With a parent at (10, 0), rotated 90 and scaled by
    // 2, a child at (5, 0) scales to (10, 0), turns to (0, -10) and lands at (10, -10).
    Pose p = local;
    Vec2 scaled{local.position.x * parent.scale.x, local.position.y * parent.scale.y};
    p.position = parent.position + rotateClockwise(scaled, parent.rotation);
    p.rotation = parent.rotation + local.rotation;
    p.scale = {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y};
    return p;
}

}  // namespace

Armature::Armature() : player_(*this) {}

Armature::~Armature() = default;

Armature* Armature::create(const std::string& name) { return makeObject<Armature>(name); }

Node* Armature::createFromLayout(const std::string& nodeJson) {
    rapidjson::Document doc;
    if (parseJson(doc, nodeJson) || !doc.IsObject()) return nullptr;
    const rapidjson::Value& node = doc;
    auto name = node.FindMember("animation");
    Armature* armature =
        create(name != node.MemberEnd() && name->value.IsString() ? name->value.GetString() : "");
    // A missing, negative or non-integer value starts nothing, which leaves the setup pose on
    // show.
    auto play = node.FindMember("play");
    if (play != node.MemberEnd() && play->value.IsInt() && play->value.GetInt() >= 0)
        armature->animation().playByIndex(play->value.GetInt());
    return armature;
}

bool Armature::init(const std::string& name) {
    name_ = name;
    setCascadeOpacity(true);
    data_ = ArmatureCache::instance().find(name);
    if (!data_) {
        log("Armature: unknown animation %s", name.c_str());
        // Success despite the missing data: bones_ stays empty and no update is scheduled.
        return true;
    }
    addBones();
    showPose();
    scheduleUpdate();
    return true;
}

void Armature::addBones() {
    for (const ArmatureData::Bone& bone : data_->bones()) {
        Sprite* sprite = Sprite::create();
        sprite->setName(bone.name);
        sprite->setAnchorPoint(bone.anchor);
        addChild(sprite, bone.z);
        bones_.emplace_back(sprite);
    }
    // Empty matches a new sprite without a frame, so showBone skips bones that start with no
    // image.
    shownImages_.assign(bones_.size(), {});
}

void Armature::showPose() {
    const int animation = player_.currentIndex();
    std::vector<Pose> poses;
    poses.reserve(bones_.size());
    for (int i = 0; i < static_cast<int>(bones_.size()); ++i) {
        Pose local = animation < 0 ? data_->setupPose(i) : data_->pose(animation, i, player_.currentFrame());
        int parent = data_->bones()[i].parent;
        // The parent's pose is already in the list, because parsing refuses a bone that comes
        // before its parent.
        poses.push_back(parent < 0 ? local : inParent(poses[parent], local));
        showBone(i, poses.back());
    }
}

void Armature::showBone(int index, const Pose& pose) {
    Sprite* sprite = bones_[index].get();
    sprite->setPosition(pose.position);
    sprite->setRotation(pose.rotation);
    sprite->setScale(pose.scale.x, pose.scale.y);
    sprite->setOpacity(pose.opacity);
    // The frame is looked up again only when the image changes, not on each pose.
    if (pose.image == shownImages_[index]) return;
    shownImages_[index] = pose.image;
    if (pose.image.empty())
        sprite->setFrame(nullptr);
    else
        sprite->setFrameName(std::string(pose.image));
}

void Armature::update(float dt) {
    // A completion callback may remove the armature from its parent.
    RefPtr<Armature> keep(this);
    // The player is a member, so without keep a callback dropping the last reference would destroy
    // it in mid-call.
    player_.advance(dt);
}

void Armature::dumpFields(DumpWriter& out) const {
    out.add("animation", player_.currentName());
    out.add("index", player_.currentIndex());
}

}  // namespace engine
