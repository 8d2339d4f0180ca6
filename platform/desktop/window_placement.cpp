/*
 * Keeps a window's position, size and full-screen flag as a JSON object in a file. load() gives a
 * placement only if all four numbers are usable, so a caller gets no half-filled one. save()
 * writes the same members to a file beside the target, then renames it over the target.
 */
#include "platform/desktop/window_placement.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"
#include "engine/platform/log.h"

namespace desktop {
namespace {

// Bounds in load(), both ends included: the first two for width and height, the last for x and y
// in either direction, so an x of -1920 is accepted.
constexpr int kSmallest = 100;
constexpr int kLargest = 16384;
constexpr int kFarthest = 100000;

// The document must be an object, which load() checks first. A number written as 800.0 is no int
// and is refused.
std::optional<int> member(const rapidjson::Document& doc, const char* name, int min, int max) {
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsInt()) return std::nullopt;
    int value = it->value.GetInt();
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::load(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document doc;
    std::optional<std::string> error = engine::parseJson(doc, text.str());
    if (error || !doc.IsObject()) {
        engine::log("DesktopWindow: %s is not a window placement (%s); the window opens at its default size",
                    path.c_str(), error ? error->c_str() : "not an object");
        return std::nullopt;
    }
    auto x = member(doc, "x", -kFarthest, kFarthest);
    auto y = member(doc, "y", -kFarthest, kFarthest);
    auto w = member(doc, "width", kSmallest, kLargest);
    auto h = member(doc, "height", kSmallest, kLargest);
    if (!x || !y || !w || !h) {
        engine::log(
            "DesktopWindow: %s holds no usable size or position; the window opens at its default size",
            path.c_str());
        return std::nullopt;
    }
    // Optional, unlike the numbers: if it is missing or not a boolean, the placement still loads,
    // as not full screen.
    auto full = doc.FindMember("fullScreen");
    bool fullScreen = full != doc.MemberEnd() && full->value.IsBool() && full->value.GetBool();
    return WindowPlacement{*x, *y, *w, *h, fullScreen};
}

bool WindowPlacement::save(const std::string& path) const {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("x");
    out.Int(x);
    out.Key("y");
    out.Int(y);
    out.Key("width");
    out.Int(width);
    out.Key("height");
    out.Int(height);
    out.Key("fullScreen");
    out.Bool(fullScreen);
    out.EndObject();
    const std::string temporary = path + ".tmp";
    {
        // Truncating drops whatever an interrupted save left here.
        std::ofstream file(temporary, std::ios::trunc);
        file << text.GetString() << "\n";
        // Flushing brings a failed write to light before the rename, while the old file is still
        // in place.
        if (!file.flush()) {
            engine::log("DesktopWindow: cannot write %s", temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream, so the rename moves a finished file.
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        engine::log("DesktopWindow: cannot keep the window placement in %s (%s)", path.c_str(),
                    ec.message().c_str());
    return !ec;
}

}  // namespace desktop
