#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

// What one player made of a level over its seeds.
struct CheckFigures {
    std::string player;  // "reference" or "human"
    int games = 0;
    int wins = 0;
    double meanShots = 0;   // over every game
    double lowestEdge = 0;  // the closest the bubbles came to the lose line, in the frame's units
    std::string error;      // why there are no figures
};

// Runs the level check on an edited level in the background: the game program
// itself plays it headless, once a seed, for the reference player and then the
// human-paced one. The result comes back on the game thread as a posted job.
class LevelCheck {
public:
    using Done = std::function<void(const std::vector<CheckFigures>&)>;

    explicit LevelCheck(std::string program = "/proc/self/exe") : program_(std::move(program)) {}
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;
    // Stops a running check; its result is never delivered.
    ~LevelCheck();

    // `levelFile` is the whole level file to play `level` from; seeds 1 to `seeds`.
    // False with a reason when a check is already running or nothing can be written.
    bool start(const std::string& levelFile, int level, int seeds, Done done, std::string& error);
    bool isRunning() const { return running_; }
    // The figures of the last check that ran to its end, for a screen opened after it.
    const std::vector<CheckFigures>& lastResult() const { return last_; }

    static std::string summary(const CheckFigures& figures);

private:
    void work(std::string folder, int level, int seeds, Done done);
    CheckFigures play(const std::string& folder, const std::string& player, int level, int seeds);
    void stop();

    std::string program_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<pid_t> child_{0};
    std::vector<CheckFigures> last_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace desktop
