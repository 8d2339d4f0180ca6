/*
 * Turns JSON atlas files into named SpriteFrames and answers lookups from one map shared by the
 * whole program. addAtlas reads and parses the text, checks its shape, settles on a texture and
 * only then adds frames, so a failure at any of those steps leaves the map untouched. Each stored
 * frame holds a reference to its texture, which ties this cache to what TextureCache can release.
 */
#include "engine/render/sprite_frame_cache.h"

#include <rapidjson/document.h>

#include <optional>

#include "engine/core/json_reader.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// addAtlas relies on this check before it indexes "frames" and walks it as an object. Each
// iterator is compared with MemberEnd before its value is read, so the order of the conditions
// matters.
bool isAtlas(const rapidjson::Document& doc) {
    if (!doc.IsObject()) return false;
    auto format = doc.FindMember("format");
    auto frames = doc.FindMember("frames");
    return format != doc.MemberEnd() && format->value.IsString() &&
           std::string(format->value.GetString()) == "atlas" && frames != doc.MemberEnd() &&
           frames->value.IsObject();
}

// Expects x, y, width, height: [2, 4, 30, 16] is a 30 by 16 rect at (2, 4). Only the shape is
// checked here; whether it fits the texture is left to SpriteFrame::create.
std::optional<Rect> readRect(const rapidjson::Value& frame) {
    if (!frame.IsObject()) return std::nullopt;
    auto rect = frame.FindMember("rect");
    if (rect == frame.MemberEnd() || !rect->value.IsArray() || rect->value.Size() != 4) return std::nullopt;
    float v[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        if (!rect->value[i].IsNumber()) return std::nullopt;
        v[i] = rect->value[i].GetFloat();
    }
    return Rect(v[0], v[1], v[2], v[3]);
}

Texture* ownTexture(const std::string& plist, const rapidjson::Document& doc) {
    auto name = doc.FindMember("texture");
    if (name == doc.MemberEnd() || !name->value.IsString()) return nullptr;
    // Joined without a separator, so directoryOf has to supply any slash.
    return TextureCache::instance().load(FileUtils::directoryOf(plist) + name->value.GetString());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addAtlas(const std::string& plist) { return addAtlas(plist, nullptr); }

bool SpriteFrameCache::addAtlas(const std::string& plist, Texture* texture) {
    std::optional<std::string> text = FileUtils::instance().readText(plist);
    if (!text) {
        log("SpriteFrameCache: cannot read atlas %s", plist.c_str());
        return false;
    }
    rapidjson::Document doc;
    if (std::optional<std::string> error = parseJson(doc, *text)) {
        log("SpriteFrameCache: malformed atlas %s: %s", plist.c_str(), error->c_str());
        return false;
    }
    if (!isAtlas(doc)) {
        log("SpriteFrameCache: malformed atlas %s", plist.c_str());
        return false;
    }
    // A texture from the caller wins, and the atlas's own "texture" entry is then not read.
    if (!texture) texture = ownTexture(plist, doc);
    if (!texture) {
        log("SpriteFrameCache: no texture for atlas %s", plist.c_str());
        return false;
    }
    const rapidjson::Value& frames = doc["frames"];
    for (auto entry = frames.MemberBegin(); entry != frames.MemberEnd(); ++entry) {
        std::string name(entry->name.GetString(), entry->name.GetStringLength());
        std::optional<Rect> rect = readRect(entry->value);
        SpriteFrame* frame = rect ? SpriteFrame::create(texture, *rect, name) : nullptr;
        if (!frame) {
            log("SpriteFrameCache: %s: skipping frame %s, its rect is malformed or outside the texture",
                plist.c_str(), name.c_str());
            continue;
        }
        frames_[name] = frame;
    }
    // True even when some or all entries were skipped.
    return true;
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// A frame made from a file is not stored in frames_, so asking again goes back to createWithFile.
SpriteFrame* SpriteFrameCache::picture(const std::string& name) const {
    if (SpriteFrame* found = frame(name)) return found;
    return SpriteFrame::createWithFile(name);
}

// Call this before TextureCache::removeUnused: the frames' own references otherwise keep the
// texture's count above one.
std::size_t SpriteFrameCache::removeFramesOf(const Texture* texture) {
    return std::erase_if(frames_,
                         [texture](const auto& entry) { return entry.second->texture() == texture; });
}

}  // namespace engine
