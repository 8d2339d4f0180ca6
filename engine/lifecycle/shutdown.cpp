#include "engine/lifecycle/shutdown.h"

#include "engine/anim/armature_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/store/settings_store.h"

namespace engine {

void shutdown() {
    // Scenes hold animations, frames and textures; each cache holds the next one's entries.
    Director::instance().reset();
    ArmatureCache::instance().clear();
    SpriteFrameCache::instance().clear();
    TextureCache::instance().clear();
    Audio& audio = Audio::instance();
    audio.useRecordingDevice();
    audio.clearCalls();
    SettingsStore::instance().close();
    FileUtils& files = FileUtils::instance();
    files.setSearchPaths({});
    files.setWritablePath("");
    // Echo stays as the program chose: singletons still log while the process ends, and a
    // quiet run must stay quiet.
    LogSink& log = LogSink::instance();
    log.clear();
    log.setKeeping(true);
}

}  // namespace engine
