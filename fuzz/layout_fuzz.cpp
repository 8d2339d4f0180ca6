// A layout file as it comes on disk: its node tree and its timeline are read,
// put on stage, played, paused at far frames, drawn and touched.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/armature_cache.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "fuzz/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kLayout = "fuzz.csb";

const TempDir& layoutDir() {
    static const TempDir dir("layout-fuzz");
    return dir;
}

// The pictures, font, animation and particle file the seeds name.
void provideResources(const TempDir& dir) {
    // All four frames fit the 256 by 256 texture made below: the lowest, digits.png, ends at 140 +
    // 20 = 160.
    dir.write("atlas.plist", R"({ "format": "atlas", "texture": "atlas.png", "frames": {
        "normal.png": { "rect": [0, 0, 100, 40] }, "pressed.png": { "rect": [0, 40, 100, 40] },
        "a.png": { "rect": [0, 80, 50, 50] }, "digits.png": { "rect": [0, 140, 100, 20] } } })");
    std::vector<uint8_t> pixels(256 * 256 * 4, 255);
    // The texture is handed over ready made, since no atlas.png is written to the folder.
    engine::SpriteFrameCache::instance().addAtlas(
        "atlas.plist", engine::Texture::create(256, 256, pixels.data(), "atlas.png"));
    std::filesystem::create_directories(dir.path() + "fonts");
    // copy_file throws when the target already exists, so this function can run only once for a
    // folder. It also needs the fonts folder made just before.
    std::filesystem::copy_file(FUZZ_RESOURCE_DIR "/fonts/game.ttf", dir.path() + "fonts/game.ttf");
    dir.write("star.plist", R"({ "format": "particles", "maxParticles": 20, "emissionRate": 60,
        "life": [0.2, 0.1] })");
    dir.write("hero.ExportJson", R"({ "format": "armature", "name": "hero", "atlas": "none.plist",
        "bones": [ { "name": "body", "image": "a.png" }, { "name": "arm", "parent": "body" } ],
        "animations": [ { "name": "wave", "frames": 12, "tracks": [ { "bone": "arm",
            "keys": [ { "frame": 0 }, { "frame": 6, "rotation": 45 } ] } ] } ] })");
    // Has to follow the write above, and puts the armature in the cache before any layout names
    // it.
    engine::ArmatureCache::instance().loadSync("none.png", "none.plist", "hero.ExportJson");
}

// One input runs 3 + 2 + 2 frames in play and one after the drags: 8 in all, about 0.13 seconds of
// stage time.
void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
}

// Passes through the midpoint, so a scroll view sees a movement in two steps: from (360, 640) to
// (300, 200) it goes by (330, 420).
void drag(engine::Vec2 from, engine::Vec2 to) {
    engine::EventDispatcher& events = engine::Director::instance().events();
    events.touchBegan(from);
    events.touchMoved((from + to) * 0.5f);
    events.touchMoved(to);
    events.touchEnded(to);
}

void play(engine::Timeline& timeline) {
    int last = timeline.lastFrame();
    timeline.play(0, true);
    frames(3);
    // Integer division: a last frame of 30 plays 10 to 30, a last frame of 2 plays 0 to 2.
    timeline.play(last / 3, last, false);
    frames(2);
    // No stage frame runs between these jumps. The list ends on frame 1, so resume starts from
    // there and not from -1.
    for (int frame : {last, last / 2, -1, 1}) timeline.pauseAt(frame);
    timeline.resume();
    frames(2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSink::instance().setEcho(false);
    engine::FileUtils::instance().setSearchPaths({layoutDir().path()});
    engine::LayoutLoader::registerNodeType("Armature", engine::Armature::createFromLayout);
    engine::LayoutLoader::registerNodeType("Particle", engine::ParticleSystem::createFromLayout);
    // Comes after the search path is set, because the armature is loaded by its bare file name.
    provideResources(layoutDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::NullRenderer renderer;
    engine::Director& director = engine::Director::instance();
    layoutDir().write(kLayout, data, size);
    director.setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    // The tree and the timeline are read from the same file in two separate calls. Neither result
    // is checked, so this relies on both being non-null for whatever bytes were written.
    engine::Node* root = engine::LayoutLoader::load(kLayout);
    scene->addChild(root);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(kLayout);
    root->runAction(timeline);
    play(*timeline);
    drag({360, 640}, {300, 200});
    drag({100, 100}, {700, 1200});
    // Gives the stage one frame to act on the drags before it is torn down.
    frames(1);
    director.reset();
    engine::LogSink::instance().clear();
    return 0;
}
