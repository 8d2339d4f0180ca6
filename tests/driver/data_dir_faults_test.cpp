// A data directory whose store is damaged, or which cannot be written at all:
// the game says so in its log, keeps whatever file was there, and plays.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game_run.h"
#include "live_game.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kFirstRun = "launch\nwait 4\ndump store\ndump host\ndump log\n";
// Level 1 from the skip animation: its two guided shots, which free its dragon.
const std::string kPlayLevelOne =
    "scene game 1\nframes 1\ntap 640 350\nwait 1.5\ntap 405 850\nwait 2.5\ntap 405 885\nwait 3\n"
    "dump frame\ndump scene\n";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

GameRun run(const std::string& dataDir, const std::string& script) {
    return GameRun::start({"--headless", "--seed", "5", "--data-dir", dataDir, "--script", "-"}, script);
}

// A store with a player's progress on it: 345 coins, level 9 open, three stars on level 1.
std::string storeWithProgress() {
    TempDir data;
    GameRun played =
        run(data.path(), "launch\nwait 4\nset total_golds int 345\nset locknum int 9\nset lv_star_1 int 3\n");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    return slurp(data.file("settings.db"));
}

bool logged(const GameRun& run, const std::string& text) { return run.out.find(text) != std::string::npos; }

// The first-run seeding took place: the marker, the defaults and the gift.
void expectFirstRun(const GameRun& run) {
    for (const char* seeded : {R"("BubbleDragonExist":true)", R"("total_golds":20)", R"("game_item06":1)",
                               R"("info":"coin,1,20,20")"})
        EXPECT_TRUE(logged(run, seeded)) << seeded;
    EXPECT_FALSE(logged(run, R"("total_golds":345)"));
}

TEST(DataDirFaults, ADamagedStoreIsMovedAsideWholeAndTheGameStartsAfresh) {
    const std::string progress = storeWithProgress();
    ASSERT_GT(progress.size(), 8192u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", std::string(3000, '\x5a') + "not a store at all"},
        {"cut inside the header", progress.substr(0, 60)},
        {"cut after the first page", progress.substr(0, 4096)},
        {"cut inside a page", progress.substr(0, 4096 + 1234)},
        {"cut inside the last page", progress.substr(0, progress.size() - 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        spit(data.file("settings.db"), c.bytes);
        GameRun game = run(data.path(), kFirstRun);
        ASSERT_EQ(game.exitCode, 0) << game.err;
        expectFirstRun(game);
        EXPECT_TRUE(logged(game, "SettingsStore: " + data.file("settings.db") + " unreadable ("));
        EXPECT_TRUE(logged(game, "), moved to " + data.file("settings.db.broken-1") + "\""));
        EXPECT_TRUE(slurp(data.file("settings.db.broken-1")) == c.bytes);
        EXPECT_FALSE(fs::exists(data.file("settings.db.broken-2")));
    }
}

// An empty file is what SQLite leaves between making a store and its first
// commit: it holds nothing, so it is used as the empty store it is.
TEST(DataDirFaults, AnEmptyStoreFileIsAFirstRunInPlace) {
    TempDir data;
    spit(data.file("settings.db"), "");
    GameRun game = run(data.path(), kFirstRun);
    ASSERT_EQ(game.exitCode, 0) << game.err;
    expectFirstRun(game);
    EXPECT_FALSE(logged(game, "unreadable"));
    EXPECT_FALSE(fs::exists(data.file("settings.db.broken-1")));
    EXPECT_GT(fs::file_size(data.file("settings.db")), 0u);
}

// The game started with no power to write where the file modes forbid it. As
// root, a child process gives up the capabilities that pass over the modes
// before it starts the game, so the data directory's 0555 holds for it too.
struct Confined {
    GameRun game;
    bool confined = false;
};

Confined runConfined(const std::string& dataDir, const std::string& script) {
    TempDir io;
    pid_t child = fork();
    if (child == 0) {
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0 && geteuid() == 0) _exit(1);
        GameRun game = run(dataDir, script);
        spit(io.file("out"), game.out);
        spit(io.file("err"), game.err);
        spit(io.file("code"), std::to_string(game.exitCode));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Confined result;
    result.confined = WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(io.file("code"));
    if (!result.confined) return result;
    result.game.out = slurp(io.file("out"));
    result.game.err = slurp(io.file("err"));
    result.game.exitCode = std::stoi(slurp(io.file("code")));
    return result;
}

// A played level: won by the guides' shots, no popup over it yet.
void expectLevelPlayed(const GameRun& game) {
    auto frames = game.dumps("frame");
    ASSERT_EQ(frames.size(), 1u) << game.out.substr(0, 2000);
    const auto& frame = *frames[0];
    EXPECT_EQ(frame["level"].GetInt(), 1);
    EXPECT_TRUE(frame["levelOver"].GetBool());
    EXPECT_FALSE(frame["popupOpen"].GetBool());
    EXPECT_GT(frame["score"].GetInt(), 0);
    EXPECT_TRUE(logged(game, R"("name":"GameFrame")"));
}

TEST(DataDirFaults, AReadOnlyDataDirectoryIsSaidInTheLogAndTheGameStillPlays) {
    struct Case {
        const char* what;
        bool withStore;
    };
    const std::string progress = storeWithProgress();
    for (const Case c : {Case{"empty", false}, Case{"holding a store", true}}) {
        SCOPED_TRACE(c.what);
        TempDir data;
        const std::string store = data.file("settings.db");
        if (c.withStore) {
            spit(store, progress);
            ASSERT_EQ(chmod(store.c_str(), 0444), 0);
        }
        ASSERT_EQ(chmod(data.path().c_str(), 0555), 0);
        Confined confined =
            runConfined(data.path(), "launch\nwait 4\n" + kPlayLevelOne + "dump store\ndump log\n");
        chmod(data.path().c_str(), 0755);
        if (!confined.confined)
            GTEST_SKIP() << "the child cannot give up the capabilities that pass over modes";
        if (fs::exists(data.file("host-messages.jsonl")))
            GTEST_SKIP() << "the data directory could still be written; this test needs it read-only";
        const GameRun& game = confined.game;
        ASSERT_EQ(game.exitCode, 0) << game.err;
        expectLevelPlayed(game);
        EXPECT_EQ(
            count(game.out, "HostMessenger: cannot write the message log " +
                                data.file("host-messages.jsonl") + "; host messages will not be kept there"),
            1);
        EXPECT_FALSE(fs::exists(store + ".broken-1"));
        if (c.withStore) {
            // The progress is read, and the file is left as it was.
            EXPECT_TRUE(logged(game, R"("total_golds":345)"));
            EXPECT_TRUE(logged(game, "SettingsStore: write of "));
            EXPECT_TRUE(slurp(store) == progress);
        } else {
            EXPECT_TRUE(logged(
                game, "SettingsStore: " + store +
                          " cannot be opened (unable to open database file); settings will not be kept"));
            EXPECT_FALSE(fs::exists(store));
        }
    }
}

TEST(DataDirFaults, ADataDirectoryThatCannotBeMadeStopsTheStartWithAReason) {
    TempDir data;
    spit(data.file("a-file"), "in the way");
    GameRun game = run(data.file("a-file") + "/data", "launch\n");
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_NE(game.err.find("game: cannot create the data directory " + data.file("a-file") + "/data ("),
              std::string::npos)
        << game.err;
}

// The data directory or the store's file changed under a running game, while a
// level is played: the game reopens the store, writes back what it knew, and
// the win lands in the file.
TEST(DataDirFaults, AStoreChangedUnderTheRunningGameKeepsThePlayersProgress) {
    const std::string levels = (fs::path(__FILE__).parent_path() / "levels" / "host_faults.xml").string();
    const std::string before =
        "launch\nwait 4\nset lv_star_1 int 3\nset locknum int 7\nscene game 7\nframes 1\ntap 640 350\n"
        "wait 1.5\ndump store\n";
    const std::string winLevelSeven = "shoot 100\nwait 9\ndump store\ndump log\n";
    struct Case {
        const char* what;
        void (*change)(const std::string& dir, const std::string& store);
        bool reopened;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, false},
        {"the data directory removed",
         [](const std::string& dir, const std::string&) { fs::remove_all(dir); }, true},
        {"the data directory removed and made again",
         [](const std::string& dir, const std::string&) {
             fs::remove_all(dir);
             fs::create_directory(dir);
         },
         true},
        {"the file replaced by a copy of it, by rename",
         [](const std::string& dir, const std::string& store) {
             fs::copy_file(store, dir + "/copy.db");
             fs::rename(dir + "/copy.db", store);
         },
         true},
        {"the file cut to nothing",
         [](const std::string&, const std::string& store) { fs::resize_file(store, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir parent;
        const std::string dir = parent.file("data"), store = dir + "/settings.db";
        LiveGame game(
            {"--headless", "--seed", "5", "--data-dir", dir, "--level-file", levels, "--script", "-"});
        game.send(before);
        ASSERT_TRUE(game.waitForLines(1));
        c.change(dir, store);
        game.send(winLevelSeven);
        GameRun played = game.finish();
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(count(played.out, "written back"), c.reopened ? 1 : 0) << played.out.substr(0, 3000);
        GameRun after = run(dir, "dump store\n");
        for (const GameRun* seen : {&played, &after})
            for (const char* kept : {R"("lv_star_7":3)", R"("total_golds":25)", R"("locknum":8)",
                                     R"("lv_star_1":3)", R"("BubbleDragonExist":true)"})
                EXPECT_TRUE(logged(*seen, kept)) << kept << "\n" << seen->out.substr(0, 600);
    }
}

}  // namespace
