#include "engine/anim/armature_cache.h"

#include <system_error>

#include "engine/anim/armature_data.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace engine {

ArmatureCache& ArmatureCache::instance() {
    static ArmatureCache cache;
    return cache;
}

ArmatureCache::~ArmatureCache() {
    // Destroying a std::thread that is still joinable ends the program, so leftover workers are
    // waited for.
    for (auto& [id, worker] : workers_) worker.join();
}

std::shared_ptr<const ArmatureData> ArmatureCache::find(const std::string& name) const {
    auto it = data_.find(name);
    return it == data_.end() ? nullptr : it->second;
}

// Runs on a worker thread, so it only reads: logging waits for the game thread.
ArmatureCache::Parsed ArmatureCache::parseFile(const std::string& path) {
    Parsed out;
    auto text = path.empty() ? std::nullopt : FileUtils::instance().readText(path);
    if (!text) {
        out.error = "cannot read the file";
        return out;
    }
    out.data = ArmatureData::parse(*text, out.error);
    return out;
}

void ArmatureCache::loadAsync(const std::string& image, const std::string& atlas,
                              const std::string& exportJson, Done done) {
    Request request{image, atlas, exportJson, std::move(done)};
    // Resolved here: the search paths belong to the game thread.
    std::string path = FileUtils::instance().fullPath(exportJson);
    unsigned id = nextWorker_++;
    Director::instance().beginJob();
    auto parse = [this, id, request = std::move(request), path] {
        Parsed parsed = parseFile(path);
        Director::instance().finishJob([this, id, request, parsed] { finishAsync(id, request, parsed); });
    };
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: parsed here, finished in the next frame as
    // a worker's result would be.
    parse();
#else
    // Without memory for a thread's stack the file is read on the game thread instead.
    try {
        workers_.emplace(id, std::thread(parse));
    } catch (const std::system_error& e) {
        log("ArmatureCache: no thread to read %s on (%s); reading it on the game thread", exportJson.c_str(),
            e.what());
        parse();
    }
#endif
}

void ArmatureCache::finishAsync(unsigned worker, const Request& request, const Parsed& parsed) {
    auto it = workers_.find(worker);
    if (it != workers_.end()) {
        it->second.join();
        workers_.erase(it);
    }
    if (!parsed.data) {
        log("ArmatureCache: %s: %s", request.exportJson.c_str(), parsed.error.c_str());
        if (request.done) request.done(1.0f);
        return;
    }
    // The result of install is not passed on: done(1) says that the load is over, not that it
    // worked.
    TextureCache::instance().loadAsync(request.image, [this, request, parsed](Texture* texture) {
        install(request, parsed, texture);
        if (request.done) request.done(1.0f);
    });
}

bool ArmatureCache::loadSync(const std::string& image, const std::string& atlas,
                             const std::string& exportJson) {
    Request request{image, atlas, exportJson, nullptr};
    Parsed parsed = parseFile(FileUtils::instance().fullPath(exportJson));
    if (!parsed.data) {
        log("ArmatureCache: %s: %s", exportJson.c_str(), parsed.error.c_str());
        return false;
    }
    // False can still leave the data findable, as install stores it before looking at the texture.
    return install(request, parsed, TextureCache::instance().load(image));
}

// Without its picture an armature still moves; its bones just draw nothing.
bool ArmatureCache::install(const Request& request, const Parsed& parsed, Texture* texture) {
    // Loading a name again replaces the entry, while armatures already built keep the data they
    // hold.
    data_[parsed.data->name()] = parsed.data;
    return texture && SpriteFrameCache::instance().addAtlas(request.atlas, texture);
}

}  // namespace engine
