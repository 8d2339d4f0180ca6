// A skeletal animation file as it comes on disk: parsed, asked for every pose at
// odd frames, then put on stage as an armature that plays each animation.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/armature_cache.h"
#include "engine/anim/armature_data.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "fuzz/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Enough to reach every rule; more only repeats them.
constexpr int kMostAnimations = 4;
// With 4 animations and the 7 frames asked of each bone, one input costs at most 4 * 16 * 7 = 448
// pose calls.
constexpr int kMostBones = 16;
constexpr const char* kFile = "fuzz.ExportJson";

const TempDir& armatureDir() {
    static const TempDir dir("armature-fuzz");
    return dir;
}

void askPoses(const engine::ArmatureData& data) {
    data.animationIndex("");
    int bones = std::min(static_cast<int>(data.bones().size()), kMostBones);
    int animations = std::min(static_cast<int>(data.animations().size()), kMostAnimations);
    for (int bone = 0; bone < bones; ++bone) data.setupPose(bone);
    for (int animation = 0; animation < animations; ++animation) {
        const auto& anim = data.animations()[animation];
        data.animationIndex(anim.name);
        // An animation of 12 frames is asked for -1, 0, 0.5, 6, 12, 13 and 1e30: before the start,
        // between frames, at the end and far past it.
        float length = static_cast<float>(anim.frames);
        for (int bone = 0; bone < bones; ++bone)
            for (float frame : {-1.0f, 0.0f, 0.5f, length / 2, length, length + 1, 1e30f})
                data.pose(animation, bone, frame);
    }
}

// The armature is created by name, not from the data passed in, so the cache must have loaded the
// file before this is called.
void playOnStage(const engine::ArmatureData& data) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Armature* armature = engine::Armature::create(data.name());
    scene->addChild(armature);
    int animations = std::min(static_cast<int>(data.animations().size()), kMostAnimations);
    for (int animation = 0; animation < animations; ++animation) {
        armature->animation().playByIndex(animation);
        for (float frame : {-5.0f, 0.25f, 1e9f}) armature->animation().gotoFrame(frame);
        // Played again so that the three stage frames follow a fresh start and not the jump to
        // frame 1e9.
        armature->animation().playByIndex(animation, 0);
        for (int i = 0; i < 3; ++i) engine::Director::instance().mainLoop(kFrame);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSink::instance().setEcho(false);
    engine::FileUtils::instance().setSearchPaths({armatureDir().path()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Static because the director is given its address and outlives this call.
    static engine::NullRenderer renderer;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = engine::ArmatureData::parse(text, error);
    // Nothing is on stage or in the cache yet, so a rejected input needs no tidying up.
    if (!parsed) return 0;
    askPoses(*parsed);
    // The cache loads by file name, so the same bytes must be on disk before loadSync.
    armatureDir().write(kFile, data, size);
    engine::ArmatureCache::instance().loadSync("none.png", "none.plist", kFile);
    engine::Director::instance().setRenderer(&renderer);
    playOnStage(*parsed);
    engine::Director::instance().reset();
    // Every input uses the same file name; without this the next one could be answered with this
    // one's data. The stage is reset first, as its armature came from the cache.
    engine::ArmatureCache::instance().clear();
    engine::LogSink::instance().clear();
    return 0;
}
