/*
 * Formats printf-style messages and passes them as single lines to one shared sink, which keeps
 * them, prints them, or both. The mutex in write() keeps lines from different threads whole and
 * the list consistent among writers.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

// Formats twice: the first pass measures on a copy, because vsnprintf uses up its va_list, and the
// second fills a string of that size. A formatting error returns the bare format text.
std::string format(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

}  // namespace

LogSink& LogSink::instance() {
    static LogSink sink;
    return sink;
}

void LogSink::write(const std::string& line) {
    // Loader threads may log too.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (keeping_) lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogSink::instance().write(format(fmt, args));
    va_end(args);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogSink::instance().write(std::string(tag) + ": " + format(fmt, args));
    va_end(args);
}

}  // namespace engine
