#include "PopupPictures.h"

#include <array>

#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace {

struct Atlas {
    const char* texture;
    const char* frames;
};

constexpr std::array<Atlas, 2> kAtlases{{
    {"images/pop.png", "images/pop.plist"},
    {"images/mission.png", "images/mission.plist"},
}};

int g_holders = 0;
// Atlases whose frames are in the cache.
int g_loaded = 0;
// Bumped whenever they are let go: a load ahead that lands after that is stale.
int g_generation = 0;
int g_loadsAhead = 0;

void addFrames(const Atlas& atlas, engine::Texture* texture) {
    if (texture && engine::SpriteFrameCache::instance().addAtlas(atlas.frames, texture)) ++g_loaded;
}

void loadNow() {
    g_loaded = 0;
    for (const Atlas& atlas : kAtlases)
        addFrames(atlas, engine::TextureCache::instance().load(atlas.texture));
}

void letGo() {
    for (const Atlas& atlas : kAtlases) {
        engine::TextureCache& textures = engine::TextureCache::instance();
        engine::SpriteFrameCache::instance().removeFramesOf(textures.find(atlas.texture));
        textures.remove(atlas.texture);
    }
    g_loaded = 0;
    ++g_generation;
}

}  // namespace

PopupPictures::PopupPictures() {
    if (g_holders++ == 0 && !loaded()) loadNow();
}

PopupPictures::~PopupPictures() {
    if (--g_holders == 0) letGo();
}

// The caches may have been cleared since (a restart of the engine).
bool PopupPictures::loaded() {
    if (g_loaded != static_cast<int>(kAtlases.size())) return false;
    for (const Atlas& atlas : kAtlases)
        if (!engine::TextureCache::instance().find(atlas.texture)) return false;
    return true;
}

void PopupPictures::loadAhead() {
    if (g_holders > 0 || loaded() || g_loadsAhead > 0) return;
    g_loaded = 0;
    const int generation = g_generation;
    for (const Atlas& atlas : kAtlases) {
        ++g_loadsAhead;
        engine::TextureCache::instance().loadAsync(
            atlas.texture, [atlas, generation](engine::Texture* texture) {
                --g_loadsAhead;
                // A popup opened meanwhile and loaded its own.
                if (g_holders > 0) return;
                // One came and went: nothing is to keep them.
                if (generation != g_generation) {
                    engine::TextureCache::instance().remove(atlas.texture);
                    return;
                }
                if (!texture) engine::logTagged("PopupPictures", "cannot load %s ahead", atlas.texture);
                addFrames(atlas, texture);
            });
    }
}
