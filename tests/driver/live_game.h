#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

// The game program given its script a piece at a time on standard input, so a
// test can change the world between two pieces.
class LiveGame {
public:
    explicit LiveGame(const std::vector<std::string>& args);
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;
    ~LiveGame();

    void send(const std::string& script);
    // Waits until standard output holds `lines` lines, that is until the game
    // has run the script that far; false when it ends first or takes minutes.
    bool waitForLines(std::size_t lines);
    // Ends the script, waits for the game to exit and gives what it printed.
    GameRun finish();

private:
    TempDir io_;
    int input_ = -1;
    pid_t child_ = -1;
    int exitCode_ = -1;  // once the child has been waited for
};
