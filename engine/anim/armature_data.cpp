/*
 * Reads armature JSON into bones and animations, then works out a bone's pose at a given frame.
 * parse reads the bones first, since tracks name them and are stored by bone index, and gives up
 * with a message at the first bone, track or animation it cannot accept. Optional fields of the
 * wrong type mostly fall back to defaults instead of failing. Afterwards setupPose gives a bone's
 * resting pose and pose applies an animation's keys on top, both relative to the parent bone.
 * Neither checks its indices, so callers must pass valid ones.
 */
#include "engine/anim/armature_data.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/json_reader.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// The value must already be known to be an object, as FindMember requires; callers check with
// IsObject first.
const Json* member(const Json& obj, const char* key) {
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

float number(const Json& obj, const char* key, float fallback) {
    const Json* v = member(obj, key);
    return v && v->IsNumber() ? v->GetFloat() : fallback;
}

// A whole-number field, truncated; false when it holds a number no int can.
bool integer(const Json& obj, const char* key, int fallback, int& out) {
    const Json* v = member(obj, key);
    double d = v && v->IsNumber() ? std::trunc(v->GetDouble()) : fallback;
    // Checked before the cast, since converting an out-of-range double to int is undefined. 2.9
    // gives 2, while 3000000000 returns false and leaves out untouched.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(d);
    return true;
}

std::string text(const Json& obj, const char* key) {
    const Json* v = member(obj, key);
    // A missing field, a non-string and an empty string all come back empty, so callers treat them
    // alike.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

Vec2 vec2(const Json& obj, const char* key, Vec2 fallback) {
    const Json* v = member(obj, key);
    // Anything but exactly two numbers gives the whole fallback; one good coordinate is not kept.
    if (!v || !v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) return fallback;
    return {(*v)[0].GetFloat(), (*v)[1].GetFloat()};
}

uint8_t opacity(const Json& obj, uint8_t fallback) {
    // Clamped before the cast so that it fits a byte: 300 becomes 255 and -5 becomes 0.
    return static_cast<uint8_t>(std::clamp(number(obj, "opacity", fallback), 0.0f, 255.0f));
}

const Json* array(const Json& obj, const char* key) {
    const Json* v = member(obj, key);
    return v && v->IsArray() ? v : nullptr;
}

int boneIndex(const std::vector<ArmatureData::Bone>& bones, const std::string& name) {
    // With duplicate names the first bone wins.
    auto it = std::find_if(bones.begin(), bones.end(), [&](const auto& b) { return b.name == name; });
    return it == bones.end() ? -1 : static_cast<int>(it - bones.begin());
}

bool readBone(const Json& j, std::vector<ArmatureData::Bone>& bones, std::string& error) {
    ArmatureData::Bone bone;
    bone.name = j.IsObject() ? text(j, "name") : std::string();
    if (bone.name.empty()) {
        error = "a bone has no name";
        return false;
    }
    std::string parent = text(j, "parent");
    // Only bones read so far are searched, and this one is added last. So a parent's index is
    // always lower than its child's, which rules out cycles and lets poses be built in one pass.
    bone.parent = parent.empty() ? -1 : boneIndex(bones, parent);
    if (!parent.empty() && bone.parent < 0) {
        error = "bone " + bone.name + " names an unknown or later parent " + parent;
        return false;
    }
    bone.image = text(j, "image");
    bone.position = vec2(j, "position", {});
    bone.rotation = number(j, "rotation", 0);
    bone.scale = vec2(j, "scale", {1, 1});
    if (!integer(j, "z", 0, bone.z)) {
        error = "bone " + bone.name + " has a z order out of range";
        return false;
    }
    bone.anchor = vec2(j, "anchor", {0.5f, 0.5f});
    bone.opacity = opacity(j, 255);
    bones.push_back(std::move(bone));
    return true;
}

// Position and rotation are offsets from the setup pose and scale is a factor, so their defaults
// change nothing. Opacity replaces the setup value, so its default has to be that value.
ArmatureData::Key readKey(const Json& j, uint8_t setupOpacity) {
    ArmatureData::Key key;
    key.frame = number(j, "frame", 0);
    key.position = vec2(j, "position", {});
    key.rotation = number(j, "rotation", 0);
    key.scale = vec2(j, "scale", {1, 1});
    key.opacity = opacity(j, setupOpacity);
    key.image = text(j, "image");
    return key;
}

bool readTrack(const Json& j, const std::vector<ArmatureData::Bone>& bones, ArmatureData::Animation& anim,
               std::string& error) {
    std::string boneName = j.IsObject() ? text(j, "bone") : std::string();
    // An entry that is not an object has an empty name here, which matches no bone because
    // readBone refuses empty names.
    int bone = boneIndex(bones, boneName);
    const Json* keys = bone < 0 ? nullptr : array(j, "keys");
    if (!keys) {
        error = "animation " + anim.name + " has a track for unknown bone \"" + boneName + "\" or no keys";
        return false;
    }
    // A second track for the same bone adds its keys to the first one's, and the sort below merges
    // them.
    auto& track = anim.tracks[bone];
    for (const Json& k : keys->GetArray())
        if (k.IsObject()) track.push_back(readKey(k, bones[bone].opacity));
    // pose searches by frame and needs this order. The sort is stable, so keys on the same frame
    // keep their file order and the later one takes effect from that frame on.
    std::stable_sort(track.begin(), track.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

bool readAnimation(const Json& j, const std::vector<ArmatureData::Bone>& bones,
                   std::vector<ArmatureData::Animation>& out, std::string& error) {
    ArmatureData::Animation anim;
    anim.name = j.IsObject() ? text(j, "name") : std::string();
    // Missing frames read as 0 and are refused; so is 0.5, which truncates to 0.
    if (anim.name.empty() || !integer(j, "frames", 0, anim.frames) || anim.frames < 1) {
        error = "an animation has no name, or not 1 to 2147483647 frames";
        return false;
    }
    const Json* loop = member(j, "loop");
    // An animation loops unless the field is explicitly false.
    anim.loop = !loop || !loop->IsBool() || loop->GetBool();
    // One slot per bone, so pose can index a bone without a track and find an empty key list.
    anim.tracks.resize(bones.size());
    if (const Json* tracks = array(j, "tracks"))
        for (const Json& t : tracks->GetArray())
            if (!readTrack(t, bones, anim, error)) return false;
    out.push_back(std::move(anim));
    return true;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

}  // namespace

std::shared_ptr<ArmatureData> ArmatureData::parse(const std::string& text, std::string& error) {
    rapidjson::Document doc;
    if (std::optional<std::string> why = parseJson(doc, text)) {
        error = "not JSON: " + *why;
        return nullptr;
    }
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return nullptr;
    }
    // Qualified because the parameter text hides the helper function of that name.
    if (engine::text(doc, "format") != "armature") {
        error = "format is not \"armature\"";
        return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    data->name_ = engine::text(doc, "name");
    const Json* bones = array(doc, "bones");
    if (data->name_.empty() || !bones) {
        error = "no name or no bones";
        return nullptr;
    }
    for (const Json& b : bones->GetArray())
        if (!readBone(b, data->bones_, error)) return nullptr;
    if (const Json* anims = array(doc, "animations"))
        for (const Json& a : anims->GetArray())
            if (!readAnimation(a, data->bones_, data->animations_, error)) return nullptr;
    return data;
}

int ArmatureData::animationIndex(const std::string& name) const {
    auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.name == name; });
    return it == animations_.end() ? -1 : static_cast<int>(it - animations_.begin());
}

ArmatureData::Pose ArmatureData::setupPose(int bone) const {
    const Bone& b = bones_[bone];
    return {b.position, b.rotation, b.scale, b.opacity, b.image};
}

ArmatureData::Pose ArmatureData::pose(int animation, int bone, float frame) const {
    Pose p = setupPose(bone);
    const std::vector<Key>& keys = animations_[animation].tracks[bone];
    if (keys.empty()) return p;
    // next is the first key after the frame, so a key exactly on the frame counts as already
    // reached.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const Key& k) { return f < k.frame; });
    // Before the first key or after the last, a and b are the same key, which holds its values
    // there.
    const Key& a = next == keys.begin() ? *next : *(next - 1);
    const Key& b = next == keys.end() ? *(next - 1) : *next;
    // The test also avoids dividing by zero when a and b are one key. Between keys at frames 0 and
    // 10, frame 5 gives 0.5, so rotations 0 and 90 add 45 to the setup rotation.
    float t = b.frame > a.frame ? (frame - a.frame) / (b.frame - a.frame) : 0;
    p.position += lerp(a.position, b.position, t);
    p.rotation += lerp(a.rotation, b.rotation, t);
    Vec2 s = lerp(a.scale, b.scale, t);
    p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    // Rounded, not truncated: halfway from 255 to 0 is 127.5, which gives 128.
    p.opacity = static_cast<uint8_t>(std::lround(lerp(a.opacity, b.opacity, t)));
    // Pictures switch, they do not blend: the latest key at or before the frame wins.
    for (auto it = next; it != keys.begin();) {
        --it;
        // A key without an image keeps the earlier one. With "a" at 0, none at 10 and "b" at 20,
        // frame 15 shows "a". If no key so far names an image, the setup image stays.
        if (!it->image.empty()) {
            p.image = it->image;
            break;
        }
    }
    return p;
}

}  // namespace engine
