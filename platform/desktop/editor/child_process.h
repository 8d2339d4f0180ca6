#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Runs a program with an argument vector, never through a shell, so nothing
// in the arguments (a file name, a level) can become a command.
class ChildProcess {
public:
    using LineReader = std::function<void(const std::string& line)>;

    // Blocks until the program ends; each line of its standard output goes to
    // `onLine`, its standard error is dropped. `pid` holds the child's id while
    // it runs (0 otherwise), so another thread can stop it. Returns its exit
    // code, or -1 when it could not start or was killed.
    static int run(const std::vector<std::string>& argv, const LineReader& onLine, std::atomic<pid_t>& pid);
};

}  // namespace desktop
