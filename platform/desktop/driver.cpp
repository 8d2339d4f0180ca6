/*
 * Turns script text into calls on two tables, one of command handlers and one of dump writers. A
 * line goes from run or runText to runLine, which finds the handler, checks the argument count and
 * passes on either success or a reason. Handlers call back into runFrames, the step that lets game
 * time pass, and into dump, which prints to the output stream. Both tables have to be filled
 * before the first line is run.
 */
#include "platform/desktop/driver.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string_view>

#include "engine/core/director.h"

namespace desktop {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void writeRounded(JsonWriter& out, float value) {
    // Scaled as a double: 0.1f is about 0.1000000015, which becomes 100.0000015, rounds to 100 and
    // is written as 0.1.
    double rounded = std::round(double(value) * 1000) / 1000;
    // -0.0004 rounds to -0, which compares equal to 0 and so is replaced by a plain 0.
    out.Double(rounded == 0 ? 0 : rounded);
}

int Driver::run(std::istream& script, const std::string& scriptName) {
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        // Editors on some systems begin a UTF-8 file with a byte-order mark.
        if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
        ScriptLine line(text);
        std::string error;
        // An empty line is skipped but still counted, so the number in a message matches the
        // script.
        if (line.isEmpty() || runLine(line, error)) continue;
        // Written whole: the line or its error may hold a NUL byte.
        const std::string message = "driver: " + scriptName + " line " + std::to_string(number) + " \"" +
                                    line.text() + "\": " + error + "\n";
        std::fwrite(message.data(), 1, message.size(), stderr);
        return 2;
    }
    return 0;
}

bool Driver::runText(const std::string& text, std::string& error) {
    ScriptLine line(text);
    return line.isEmpty() || runLine(line, error);
}

bool Driver::runLine(const ScriptLine& line, std::string& error) {
    auto found = commands_.find(line.command());
    if (found == commands_.end()) {
        error = "unknown command \"" + line.command() + "\"";
        return false;
    }
    const Command& command = found->second;
    CommandArgs args(line.arguments(command.maxArgs, command.lastIsText));
    if (args.size() < command.minArgs || args.size() > command.maxArgs) {
        error = "wrong number of arguments; usage: " + line.command() + (command.usage.empty() ? "" : " ") +
                command.usage;
        return false;
    }
    if (command.run(args)) return true;
    // The handler's reason lives in args, which ends with this call, so it is copied out here.
    error = args.error();
    return false;
}

void Driver::runFrames(long long count) {
    engine::Director& director = engine::Director::instance();
    for (long long i = 0; i < count; ++i) {
        // A frame asked for while the director is not animating is used up without a step, so the
        // loop still ends after count passes.
        if (!director.isAnimating()) continue;
        director.waitForJobs();
        director.mainLoop(kFrameSeconds);
    }
}

bool Driver::dump(const std::string& name, CommandArgs& args) {
    auto found = dumps_.find(name);
    if (found == dumps_.end())
        return args.fail("nothing to dump called \"" + name + "\"; there are " + dumpNames());
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("dump");
    writer.String(name.c_str());
    // The object is already open here; the writer adds whole members and must close whatever it
    // opens, or EndObject would not match.
    found->second(writer);
    writer.EndObject();
    // Flushed so that a program reading the output gets the line before the next command runs.
    out_ << buffer.GetString() << '\n' << std::flush;
    return true;
}

std::string Driver::dumpNames() const {
    std::string names;
    for (const auto& entry : dumps_) names += (names.empty() ? "" : ", ") + entry.first;
    return names;
}

}  // namespace desktop
