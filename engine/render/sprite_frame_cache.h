#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/render/sprite_frame.h"

namespace engine {

class Texture;

// Frames of the loaded atlases, by their global names.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads the atlas's own texture (named relative to the atlas's folder).
    // False (logged) for a missing or malformed atlas; frames outside the
    // texture are skipped with a log line. A later frame of a name replaces
    // the earlier one.
    bool addAtlas(const std::string& plist);
    // The same with a texture the caller loaded; null means the atlas's own.
    bool addAtlas(const std::string& plist, Texture* texture);
    SpriteFrame* frame(const std::string& name) const;
    // A loaded frame of that name, else the whole picture of an image file of
    // that path; null (logged) when neither exists.
    SpriteFrame* picture(const std::string& name) const;
    // Forgets the frames drawn from `texture`, so that it can be let go;
    // sprites showing them keep theirs. The number forgotten.
    std::size_t removeFramesOf(const Texture* texture);
    void clear() { frames_.clear(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
