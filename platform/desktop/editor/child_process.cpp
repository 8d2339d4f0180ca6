/*
 * Starts a program with its output on a pipe, passes that output on line by line, then returns its
 * exit code. All of it runs on the calling thread, callbacks included. Output is drained before
 * the wait, so a child with much to print isn't stuck on a full pipe.
 */
#include "platform/desktop/editor/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace desktop {
namespace {

void readLines(int fd, const ChildProcess::LineReader& onLine) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            onLine(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    // A last line without a newline still counts: "ab\ncd" gives "ab", then "cd" at the end of
    // input.
    if (!pending.empty()) onLine(pending);
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int ChildProcess::run(const std::vector<std::string>& argv, const LineReader& onLine,
                      std::atomic<pid_t>& pid) {
    int out[2];
    if (argv.empty() || ::pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    // The parent must give up its write end before reading; while it stays open, read() never
    // reports the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed != 0) {
        ::close(out[0]);
        return -1;
    }
    pid = child;
    readLines(out[0], onLine);
    ::close(out[0]);
    // Waiting also reaps the child, so no zombie stays behind.
    const int code = waitFor(child);
    pid = 0;
    return code;
}

}  // namespace desktop
