#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

// printf-style log to standard error; every line is also kept for dumps.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same under a tag, written "tag: message".
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

class LogSink {
public:
    static LogSink& instance();
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines are kept for inspection unless turned off (a long windowed session).
    void setKeeping(bool on) { keeping_ = on; }
    // Off: lines are only kept, not printed (quiet tests).
    void setEcho(bool on) { echo_ = on; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
    bool keeping_ = true;
};

}  // namespace engine
