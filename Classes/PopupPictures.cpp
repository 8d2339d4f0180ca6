#include "PopupPictures.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace {

struct Atlas {
    const char* texture;
    const char* frames;
    const char* oneFrame;  // tells whether its frames are in the cache
};

constexpr std::array<Atlas, 2> kAtlases{{
    {"images/pop.png", "images/pop.plist", "popbg02.png"},
    {"images/mission.png", "images/mission.plist", "target_panel.png"},
}};

int g_holders = 0;
// Bumped whenever they are let go: a load ahead that lands after that is stale.
int g_generation = 0;
int g_loadsAhead = 0;
std::vector<engine::WeakCallback<>> g_waiting;

// The caches may have been cleared, or filled by someone else, since.
bool isLoaded(const Atlas& atlas) {
    engine::Texture* texture = engine::TextureCache::instance().find(atlas.texture);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(atlas.oneFrame);
    return texture && frame && frame->texture() == texture;
}

void addFrames(const Atlas& atlas, engine::Texture* texture) {
    if (texture) engine::SpriteFrameCache::instance().addAtlas(atlas.frames, texture);
}

void loadNow() {
    for (const Atlas& atlas : kAtlases)
        if (!isLoaded(atlas)) addFrames(atlas, engine::TextureCache::instance().load(atlas.texture));
}

void letGo() {
    for (const Atlas& atlas : kAtlases) {
        engine::TextureCache& textures = engine::TextureCache::instance();
        engine::SpriteFrameCache::instance().removeFramesOf(textures.find(atlas.texture));
        textures.remove(atlas.texture);
    }
    ++g_generation;
}

// Once the last load ahead has landed, loaded or not: a popup opened then
// loads what is missing itself.
void landed() {
    if (--g_loadsAhead > 0) return;
    std::vector<engine::WeakCallback<>> waiting;
    waiting.swap(g_waiting);
    for (const engine::WeakCallback<>& then : waiting) then();
}

}  // namespace

PopupPictures::PopupPictures() {
    if (g_holders++ == 0) loadNow();
}

PopupPictures::~PopupPictures() {
    if (--g_holders == 0) letGo();
}

bool PopupPictures::loaded() { return std::all_of(kAtlases.begin(), kAtlases.end(), isLoaded); }

void PopupPictures::loadAhead() {
    if (g_holders > 0 || loaded() || g_loadsAhead > 0) return;
    const int generation = g_generation;
    for (const Atlas& atlas : kAtlases) {
        ++g_loadsAhead;
        engine::TextureCache::instance().loadAsync(
            atlas.texture, [atlas, generation](engine::Texture* texture) {
                if (generation != g_generation && g_holders == 0) {
                    // One came and went: nothing is to keep them.
                    engine::TextureCache::instance().remove(atlas.texture);
                } else if (g_holders == 0 && !isLoaded(atlas)) {
                    if (!texture) engine::logTagged("PopupPictures", "cannot load %s ahead", atlas.texture);
                    addFrames(atlas, texture);
                }  // else a popup opened meanwhile and loaded its own
                landed();
            });
    }
}

void PopupPictures::whenLoaded(engine::WeakCallback<> then) {
    // Held by an open popup they are as loaded as they will be.
    if (loaded() || g_holders > 0) {
        then();
        return;
    }
    g_waiting.push_back(std::move(then));
    loadAhead();
}
