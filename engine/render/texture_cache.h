#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/render/image_loader.h"
#include "engine/render/texture.h"

namespace engine {

// Textures by the name they were asked for; files resolve through FileUtils.
class TextureCache {
public:
    static TextureCache& instance();

    // Null (and a log line) when the file is missing or cannot be decoded.
    Texture* load(const std::string& path);
    // Decodes on a worker thread; done runs on the game thread in a later
    // frame, with null when the load failed.
    void loadAsync(const std::string& path, std::function<void(Texture*)> done);
    Texture* find(const std::string& path) const;
    void clear() { textures_.clear(); }
    // Lets go of the textures nobody else holds; asking for one again loads
    // it anew. The number let go.
    std::size_t removeUnused();
    // Lets go of that one: it lives on while anything else holds it, and
    // asking for it again loads it anew.
    void remove(const std::string& path) { textures_.erase(path); }
    // Reads every cached picture from its file again and hands it to the
    // current renderer, as after a lost graphics context; the number read.
    std::size_t reload();

private:
    TextureCache() = default;
    Texture* finish(const std::string& path, const std::optional<Image>& image);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    ImageLoader loader_;
};

}  // namespace engine
