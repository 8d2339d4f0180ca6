/*
 * Keeps one Texture per requested name, so repeated loads share it. Both load and loadAsync try
 * the map first and otherwise end in finish, which makes the texture from the decoded image and
 * stores it. The map's own reference keeps an entry alive until it is removed or cleared.
 */
#include "engine/render/texture_cache.h"

#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::load(const std::string& path) {
    if (Texture* cached = find(path)) return cached;
    return finish(path, Image::load(FileUtils::instance().fullPath(path)));
}

void TextureCache::loadAsync(const std::string& path, std::function<void(Texture*)> done) {
    if (Texture* cached = find(path)) {
        // Posted even on a hit, so done does not run inside this call; the RefPtr keeps the
        // texture alive until then, even if the cache drops it.
        Director::instance().post(
            [texture = RefPtr<Texture>(cached), done = std::move(done)] { done(texture.get()); });
        return;
    }
    loader_.decode(FileUtils::instance().fullPath(path),
                   [this, path, done = std::move(done)](const std::optional<Image>& image) {
                       done(finish(path, image));
                   });
}

std::size_t TextureCache::removeUnused() {
    // A count of one means the map's reference is the last.
    return std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

std::size_t TextureCache::reload() {
    std::size_t count = 0;
    for (auto& [path, texture] : textures_) {
        std::optional<Image> image = Image::load(FileUtils::instance().fullPath(path));
        // Refills the same object, so frames already holding it need no new pointer. A failed
        // entry stays in the map.
        if (image && texture->init(image->width(), image->height(), image->rgba(), path))
            ++count;
        else
            log("TextureCache: cannot reload %s", path.c_str());
    }
    return count;
}

Texture* TextureCache::finish(const std::string& path, const std::optional<Image>& image) {
    // A load of the same name may have landed while this one was decoding.
    if (Texture* cached = find(path)) return cached;
    Texture* texture =
        image ? Texture::create(image->width(), image->height(), image->rgba(), path) : nullptr;
    if (!texture) {
        log("TextureCache: cannot load %s", path.c_str());
        return nullptr;
    }
    // Only successes are stored, so a failed path is tried again next time.
    textures_[path] = texture;
    return texture;
}

}  // namespace engine
