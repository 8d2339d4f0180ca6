/*
 * Runs the game as a child process that a test can talk to while it plays. Script text goes down a
 * pipe, and output is read back from files, so a test can send, wait for lines and send again
 * before finish() collects the result. Once waitForLines() or finish() has taken the exit status,
 * child_ is -1, so the process isn't waited for twice.
 */
#include "live_game.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Generous: a loaded machine may run a script a hundred times slower than an idle one.
constexpr auto kPatience = std::chrono::minutes(2);

// Counts line ends, so a line still being written does not count yet.
std::size_t lineCount(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) n += c == '\n' ? 1 : 0;
    return n;
}

}  // namespace

LiveGame::LiveGame(const std::vector<std::string>& args) {
    // A game that ends early must fail the test, not kill it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    // Close-on-exec keeps the write end out of the started program; a copy held there would keep
    // its input from ever ending.
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    child_ = spawnGame(args, ends[0], io_.file("stdout"), io_.file("stderr"));
    close(ends[0]);
    input_ = ends[1];
}

LiveGame::~LiveGame() {
    if (input_ >= 0) finish();
}

void LiveGame::send(const std::string& script) {
    // A pipe may take only part of the text, so each write starts where the last stopped.
    for (std::size_t done = 0; input_ >= 0 && done < script.size();) {
        ssize_t n = write(input_, script.data() + done, script.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool LiveGame::waitForLines(std::size_t lines) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (lineCount(readFile(io_.file("stdout"))) < lines) {
        int status = 0;
        if (child_ < 0) return false;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            child_ = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

GameRun LiveGame::finish() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    GameRun run;
    run.exitCode = child_ > 0 ? exitCodeOf(child_) : exitCode_;
    child_ = -1;
    run.out = readFile(io_.file("stdout"));
    run.err = readFile(io_.file("stderr"));
    return run;
}
