#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/desktop/command_args.h"
#include "platform/desktop/script_line.h"

namespace desktop {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A number of a game dump: three decimals at most and no -0, like the scene dump.
void writeRounded(JsonWriter& out, float value);

// Runs a driver script against the game, one command a line, with a fixed
// 1/60 s frame. Commands and dumps live in tables, so adding one is one entry.
class Driver {
public:
    using Handler = std::function<bool(CommandArgs&)>;
    // Writes the members of one dump object after its "dump" member.
    using Dump = std::function<void(JsonWriter&)>;

    struct Command {
        std::string usage;  // the arguments, for messages: "X Y"
        std::size_t minArgs = 0;
        std::size_t maxArgs = 0;
        bool lastIsText = false;  // the last argument is the rest of the line
        Handler run;
    };

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit Driver(std::ostream& out) : out_(out) {}

    void addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
    void addDump(const std::string& name, Dump dump) { dumps_[name] = std::move(dump); }

    // Runs every line; stops at the first bad one with a message on standard
    // error. Returns the exit code: 0, or 2 for a bad line.
    int run(std::istream& script, const std::string& scriptName);
    // One line of a script; false with the reason for a bad one.
    bool runText(const std::string& text, std::string& error);

    // For command handlers.
    void runFrames(long long count);
    // Prints one JSON line; false with a message for an unknown name.
    bool dump(const std::string& name, CommandArgs& args);

private:
    bool runLine(const ScriptLine& line, std::string& error);
    std::string dumpNames() const;

    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Dump> dumps_;
};

}  // namespace desktop
