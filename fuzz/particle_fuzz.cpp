// A particle file as it comes on disk: parsed, then run as a particle system on
// stage for half a second, drawn each frame.

#include <cstdint>
#include <string>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/fx/particle_config.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "fuzz/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 30;
constexpr const char* kFile = "fuzz.plist";

const TempDir& particleDir() {
    static const TempDir dir("particle-fuzz");
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSink::instance().setEcho(false);
    // The shipped particle pictures, for the textures the seeds name.
    engine::FileUtils::instance().setSearchPaths({particleDir().path(), FUZZ_RESOURCE_DIR "/particle/"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::NullRenderer renderer;
    std::string error;
    if (!engine::ParticleConfig::parse(std::string(reinterpret_cast<const char*>(data), size), error))
        return 0;
    particleDir().write(kFile, data, size);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    scene->addChild(engine::ParticleSystem::create(kFile));
    for (int i = 0; i < kFrames; ++i) director.mainLoop(kFrame);
    director.reset();
    engine::LogSink::instance().clear();
    return 0;
}
