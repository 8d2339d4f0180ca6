/*
 * Writes parts of the game's state as members of a JSON object that Driver::dump has opened. The
 * functions read the engine's singletons at the moment of the call and keep nothing between calls.
 * Text that is already JSON is inserted as it stands, while text that may hold odd bytes goes
 * through a UTF-8 step first. Registration comes in two layers, so the game's dumps can be had
 * without a host messenger.
 */
#include "platform/desktop/driver_dumps.h"

#include <climits>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/store/settings_store.h"
#include "platform/desktop/board_dump.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/host_messenger.h"
#include "platform/desktop/text_numbers.h"

namespace desktop {
namespace {

// RawValue copies the text without checking it, so json must already be one complete value of the
// given type.
void rawJson(JsonWriter& out, const std::string& json, rapidjson::Type type) {
    out.RawValue(json.c_str(), json.size(), type);
}

// Text from outside (a log line, a stored string) may hold any bytes; a dump line stays UTF-8.
void writeText(JsonWriter& out, const std::string& bytes) {
    const std::string valid = engine::validUtf8(bytes);
    // The length is passed along, so a NUL byte inside the text does not cut it short.
    out.String(valid.c_str(), static_cast<rapidjson::SizeType>(valid.size()));
}

void writeKey(JsonWriter& out, const std::string& bytes) {
    const std::string valid = engine::validUtf8(bytes);
    out.Key(valid.c_str(), static_cast<rapidjson::SizeType>(valid.size()));
}

void dumpScene(JsonWriter& out) {
    out.Key("scene");
    // With no scene running the member is still written, as null, so a reader can count on the
    // key.
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene)
        rawJson(out, engine::dumpNodeTree(scene), rapidjson::kObjectType);
    else
        out.Null();
}

// The stored text back in its type; a value that does not read back stays text.
void storedValue(JsonWriter& out, const engine::SettingsStore::Entry& entry) {
    const std::string& text = entry.value;
    // Both readings are tried first, but the stored type decides: the text 5 saved as a string
    // stays "5" in quotes, saved as an int it becomes 5. A bool entry holding yes is written as
    // the string "yes".
    auto integer = parseInteger(text, LLONG_MIN, LLONG_MAX);
    // Parsed as double, the float's shortest text is written back the same.
    auto real = parseReal(text);
    if (entry.type == engine::StoredType::Bool && (text == "true" || text == "false"))
        out.Bool(text == "true");
    else if (entry.type == engine::StoredType::Int && integer)
        out.Int64(*integer);
    else if (entry.type == engine::StoredType::Float && real)
        out.Double(*real);
    else
        writeText(out, text);
}

void dumpStore(JsonWriter& out) {
    out.Key("store");
    out.StartObject();
    // The settings become members of one object, in the order the store lists them.
    for (const auto& entry : engine::SettingsStore::instance().entries()) {
        writeKey(out, entry.key);
        storedValue(out, entry);
    }
    out.EndObject();
}

void dumpAudio(JsonWriter& out) {
    out.Key("calls");
    out.StartArray();
    // One object per recorded call, with the members call, path and loop.
    for (const auto& call : engine::Audio::instance().calls()) {
        out.StartObject();
        out.Key("call");
        out.String(call.call.c_str());
        out.Key("path");
        out.String(call.path.c_str());
        out.Key("loop");
        out.Bool(call.loop);
        out.EndObject();
    }
    out.EndArray();
}

void dumpLog(JsonWriter& out) {
    out.Key("lines");
    out.StartArray();
    for (const std::string& line : engine::LogSink::instance().lines()) writeText(out, line);
    out.EndArray();
}

}  // namespace

void addGameDumps(Driver& driver) {
    driver.addDump("scene", dumpScene);
    driver.addDump("store", dumpStore);
    driver.addDump("audio", dumpAudio);
    driver.addDump("log", dumpLog);
    driver.addDump("board", dumpBoard);
}

void addStandardDumps(Driver& driver, const HostMessenger& host) {
    addGameDumps(driver);
    // The messenger is held by reference, so it has to outlive the use of this dump. Messages are
    // read when the dump runs, not when it is registered.
    driver.addDump("host", [&host](JsonWriter& out) {
        out.Key("messages");
        out.StartArray();
        // Inserted unquoted, so a message has to be a JSON object itself for the line to stay
        // valid.
        for (const std::string& message : host.messages()) rawJson(out, message, rapidjson::kObjectType);
        out.EndArray();
    });
}

}  // namespace desktop
