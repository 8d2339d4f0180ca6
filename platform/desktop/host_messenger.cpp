#include "platform/desktop/host_messenger.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"

namespace desktop {
namespace {

// One line of JSON for the message. Line breaks in valid JSON sit only between
// tokens, so they become blanks; text that is not JSON is kept as a string.
std::string asJsonLine(const std::string& message) {
    rapidjson::Document doc;
    if (!doc.Parse(message.c_str(), message.size()).HasParseError()) {
        std::string line = message;
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return line;
    }
    engine::log("HostMessenger: message is not JSON, kept as text: %s", message.c_str());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    return buffer.GetString();
}

}  // namespace

void HostMessenger::install() {
    engine::HostHelper::instance().registerStaticMethod(
        kClassName, kMethodName, kSignature, [this](const std::vector<std::string>& args) {
            if (args.empty()) {
                engine::log("HostMessenger: %s called without a message", kMethodName);
                return;
            }
            receive(args.front());
        });
}

void HostMessenger::receive(const std::string& message) {
    std::string line = asJsonLine(message);
    appendToLog(line);
    if (keeping_) messages_.push_back(std::move(line));
    answers_.react(message);
}

// Once the log cannot be written, that is said once; the messages stay in memory.
void HostMessenger::appendToLog(const std::string& line) {
    if (logBroken_) return;
    std::ofstream out(logPath_, std::ios::app);
    out << line << '\n';
    if (out.flush()) return;
    logBroken_ = true;
    engine::log("HostMessenger: cannot write the message log %s; host messages will not be kept there",
                logPath_.c_str());
}

}  // namespace desktop
