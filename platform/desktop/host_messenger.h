#pragma once

#include <string>
#include <vector>

#include "platform/desktop/host_answers.h"

namespace desktop {

// The desktop side of the host class the game sends its JSON messages to.
// Keeps every message in order for the dumps, appends each as one line to a
// log file, and lets the simulated services answer.
class HostMessenger {
public:
    static constexpr const char* kClassName = "org/game/host/HostMessenger";
    static constexpr const char* kMethodName = "receiveNativeMessage";
    static constexpr const char* kSignature = "(Ljava/lang/String;)V";

    HostMessenger(std::string logPath, HostAnswers::Settings settings)
        : logPath_(std::move(logPath)), answers_(settings) {}
    HostMessenger(const HostMessenger&) = delete;
    HostMessenger& operator=(const HostMessenger&) = delete;

    // Registers the host method; this object must outlive every call to it.
    void install();
    void receive(const std::string& message);
    // Every message so far, each one JSON text on one line.
    const std::vector<std::string>& messages() const { return messages_; }
    // Off where nothing dumps them (the window, the reference player): the log
    // file still gets every message, memory none.
    void setKeeping(bool on) { keeping_ = on; }
    HostAnswers& answers() { return answers_; }

private:
    void appendToLog(const std::string& line);

    std::string logPath_;
    bool logBroken_ = false;
    bool keeping_ = true;
    std::vector<std::string> messages_;
    HostAnswers answers_;
};

}  // namespace desktop
