// The player's coins and stars survive a game killed in the middle of saving them.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "StoreKeys.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "tests/support/engine_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 200;
// Replays a failed round: the same seed gives the same delays.
constexpr unsigned kSeed = 20240611;
// The kill comes up to this long after the given number of writes, so that it lands anywhere in
// the next writes: before, inside or after one.
constexpr int kMaxDelayMicros = 3000;
// Rounds kill after 0 to this many reported writes; 0 kills while the store opens.
constexpr int kMostWritesBeforeKill = 8;
constexpr int kReportCapMillis = 60000;

// Level N is won with 1 to 3 stars, then its coins are added, like the win screen saves them.
int starsOf(int level) { return level % 3 + 1; }
int coinsAfter(int level) { return 20 + 5 * level; }

// What the writer reports once a write has returned.
struct Saved {
    int level;
    bool coins;  // else the level's stars
};

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// In the child: wins level after level until it is killed.
[[noreturn]] void writeUntilKilled(const std::string& path, int report) {
    if (!store().open(path)) _exit(2);
    for (int level = 1;; ++level) {
        if (!store().setInt(StoreKeys::levelStarKey(level), starsOf(level))) _exit(3);
        Saved stars{level, false};
        if (write(report, &stars, sizeof stars) != sizeof stars) _exit(4);
        if (!store().setInt(StoreKeys::kTotalGolds.name, coinsAfter(level))) _exit(3);
        Saved coins{level, true};
        if (write(report, &coins, sizeof coins) != sizeof coins) _exit(4);
    }
}

class StoreFaultsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tempDir();
    }

    // Starts a writer on path, kills it a delay after it has reported that many writes, and
    // gives back everything it reported. Waiting for the reports, not for a time, puts the kill
    // among the writes however busy the machine is.
    static std::vector<Saved> killWriterAfter(const std::string& path, int writes,
                                              std::chrono::microseconds delay) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        std::vector<Saved> reported;
        Saved saved{};
        while (static_cast<int>(reported.size()) < writes && nextReport(fds[0], saved))
            reported.push_back(saved);
        EXPECT_EQ(static_cast<int>(reported.size()), writes) << "the writer stopped reporting";
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(fds[0], &saved, sizeof saved) == sizeof saved) reported.push_back(saved);
        close(fds[0]);
        return reported;
    }

    // One report, or false when the writer has gone or has said nothing for far longer than
    // any write takes.
    static bool nextReport(int fd, Saved& saved) {
        pollfd ready{fd, POLLIN, 0};
        return poll(&ready, 1, kReportCapMillis) == 1 && read(fd, &saved, sizeof saved) == sizeof saved;
    }

    std::string dir_;
};

// Every reported write is there; the write in flight at the kill is there whole or not at all.
TEST_F(StoreFaultsTest, AGameKilledWhileSavingCoinsAndStarsKeepsEverySavedValue) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delays(0, kMaxDelayMicros);
    int longest = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int writes = round % (kMostWritesBeforeKill + 1);
        const int delay = delays(random);
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round) + ", killed " +
                     std::to_string(delay) + " us after " + std::to_string(writes) + " writes");
        const std::string path = dir_ + "/settings-" + std::to_string(round) + ".db";
        std::vector<Saved> reported = killWriterAfter(path, writes, std::chrono::microseconds(delay));

        ASSERT_TRUE(store().open(path));
        ASSERT_FALSE(fs::exists(path + ".broken-1"));
        int lastCoins = -1, inFlightCoins = -1, lastLevel = 0;
        for (const Saved& saved : reported) {
            if (saved.coins) {
                lastCoins = coinsAfter(saved.level);
                continue;
            }
            ASSERT_EQ(saved.level, lastLevel + 1);
            lastLevel = saved.level;
        }
        for (int level = 1; level <= lastLevel; ++level)
            ASSERT_EQ(store().getInt(StoreKeys::levelStarKey(level), 0), starsOf(level)) << "level " << level;
        // Stars of the level in flight, whole or absent; nothing after it.
        const int nextStars = store().getInt(StoreKeys::levelStarKey(lastLevel + 1), 0);
        EXPECT_TRUE(nextStars == 0 || nextStars == starsOf(lastLevel + 1)) << nextStars;
        EXPECT_EQ(store().getInt(StoreKeys::levelStarKey(lastLevel + 2), 0), 0);
        if (!reported.empty() && !reported.back().coins) inFlightCoins = coinsAfter(lastLevel);
        const int coins = store().getInt(StoreKeys::kTotalGolds.name, -1);
        EXPECT_TRUE(coins == lastCoins || coins == inFlightCoins)
            << "coins " << coins << ", last reported " << lastCoins << ", in flight " << inFlightCoins;
        store().close();
        longest = std::max(longest, lastLevel);
    }
    // The kills reach past the opening into the writes.
    EXPECT_GE(longest, kMostWritesBeforeKill / 2);
}

}  // namespace
