/*
 * Plays a level by running the game program as child processes on a worker thread and turns the
 * lines they print into figures. start writes the level file to a fresh temporary folder and
 * launches work, which plays the seeds for both players, deletes the folder and posts a job that
 * stores the figures and calls the callback. The atomics are shared between the worker and the
 * owner, and alive_ tells the posted job whether the object still exists.
 */
#include "platform/desktop/editor/level_check.h"

#include <rapidjson/document.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/director.h"
#include "platform/desktop/editor/child_process.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {

constexpr int kBadOptions = 2;

struct Tally {
    int games = 0;
    int wins = 0;
    long long shots = 0;
    // Starts high so that the first game's edge becomes the minimum.
    double lowestEdge = 1e9;

    void add(const std::string& line, int level) {
        rapidjson::Document result;
        result.Parse(line.c_str());
        // Lines that are not a JSON object for this level are skipped, so other output of the
        // child does not count as a game. A result without a "won" value counts as a game not won.
        if (result.HasParseError() || !result.IsObject() || !result.HasMember("level") ||
            !result["level"].IsInt() || result["level"].GetInt() != level)
            return;
        ++games;
        if (result.HasMember("won") && result["won"].IsBool() && result["won"].GetBool()) ++wins;
        if (result.HasMember("shots") && result["shots"].IsInt()) shots += result["shots"].GetInt();
        if (result.HasMember("lowestEdge") && result["lowestEdge"].IsNumber())
            lowestEdge = std::min(lowestEdge, result["lowestEdge"].GetDouble());
    }
};

std::string makeFolder(std::string& error) {
    // mkdtemp fills in the X characters in place, so the string itself becomes the folder's path;
    // an empty result means failure.
    std::string pattern = (fs::temp_directory_path() / "level-check-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder for the check";
        return {};
    }
    return pattern;
}

}  // namespace

// The flag goes down before the wait, because the worker may still post its job, which could run
// once this object is gone.
LevelCheck::~LevelCheck() {
    *alive_ = false;
    stop();
}

void LevelCheck::stop() {
    // Set before the kill, so the seed loop ends when the killed child's run returns.
    cancelled_ = true;
    // Only the child this check started, by its id.
    if (pid_t child = child_) ::kill(child, SIGKILL);
    if (worker_.joinable()) worker_.join();
}

bool LevelCheck::start(const std::string& levelFile, int level, int seeds, Done done, std::string& error) {
    if (running_) {
        error = "a check is already running";
        return false;
    }
    // A worker that has finished stays joinable, and assigning a new thread over a joinable one
    // ends the program.
    if (worker_.joinable()) worker_.join();
    std::string folder = makeFolder(error);
    if (folder.empty()) return false;
    std::ofstream file(folder + "/level_data.xml", std::ios::binary);
    file << levelFile;
    file.close();
    // Tested after the close, because buffered bytes may fail only when they are flushed.
    if (!file) {
        error = "cannot write the level for the check";
        fs::remove_all(folder);
        return false;
    }
    running_ = true;
    cancelled_ = false;
    // Paired with the finishJob that work calls at its end.
    engine::Director::instance().beginJob();
    worker_ = std::thread(&LevelCheck::work, this, folder, level, seeds, std::move(done));
    return true;
}

void LevelCheck::work(std::string folder, int level, int seeds, Done done) {
    std::vector<CheckFigures> figures;
    for (const char* player : {"reference", "human"}) figures.push_back(play(folder, player, level, seeds));
    // The overload with an error code does not throw, and an exception leaving the thread would
    // end the program.
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::weak_ptr<bool> alive = alive_;
    engine::Director::instance().finishJob([this, alive, figures, done = std::move(done)] {
        auto owner = alive.lock();
        // Comes before any member is touched, since this may point to a destroyed object.
        if (!owner || !*owner) return;
        running_ = false;
        if (cancelled_) return;
        last_ = figures;
        done(figures);
    });
}

CheckFigures LevelCheck::play(const std::string& folder, const std::string& player, int level, int seeds) {
    CheckFigures figures;
    figures.player = player;
    Tally tally;
    for (int seed = 1; seed <= seeds && !cancelled_; ++seed) {
        const std::string range = std::to_string(level) + "-" + std::to_string(level);
        // Each player and seed has its own data folder, such as "human-3", so no run starts with
        // what another one stored.
        const std::string data = folder + "/" + player + "-" + std::to_string(seed);
        std::vector<std::string> argv{
            program_, "--headless",         "--autoplay", range, "--level-file", folder + "/level_data.xml",
            "--seed", std::to_string(seed), "--data-dir", data};
        if (player == "human") argv.insert(argv.end(), {"--player", "human"});
        const int code = ChildProcess::run(
            argv, [&](const std::string& line) { tally.add(line, level); }, child_);
        // Ends at the first seed, as the others would be refused the same way.
        if (code == kBadOptions && tally.games == 0) {
            figures.error = "this game program has no " + player + " player";
            return figures;
        }
    }
    figures.games = tally.games;
    figures.wins = tally.wins;
    // Also keeps the mean below from dividing by zero.
    if (tally.games == 0) {
        figures.error = cancelled_ ? "stopped" : "the level was not played";
        return figures;
    }
    figures.meanShots = static_cast<double>(tally.shots) / tally.games;
    figures.lowestEdge = tally.lowestEdge;
    return figures;
}

std::string LevelCheck::summary(const CheckFigures& figures) {
    if (!figures.error.empty()) return figures.player + ": " + figures.error;
    char text[160];
    std::snprintf(text, sizeof text, "%s: won %d of %d, %.1f shots, closest %.0f (lost at 450)",
                  figures.player.c_str(), figures.wins, figures.games, figures.meanShots, figures.lowestEdge);
    return text;
}

}  // namespace desktop
