// Where the game keeps a player's data when no --data-dir is given: under XDG_DATA_HOME
// when that is set, else under ~/.local/share, and a folder already at the old place stays
// in use, so moving to XDG_DATA_HOME never leaves a player's progress behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game_run.h"
#include "platform/desktop/desktop_paths.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Which folders exist before the choice, under a fresh HOME and XDG_DATA_HOME.
enum Existing { None = 0, Old = 1, Xdg = 2 };

TEST(DataPlace, FollowsXdgDataHomeAndKeepsAFolderFromBefore) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg;  // relative to the case's folder unless it starts with '/'
        bool home;
        int existing;
        std::string chosen;  // relative to the case's folder; "" for none
        bool warns;
    };
    const Case cases[] = {
        {"neither set", std::nullopt, false, None, "", false},
        {"only HOME", std::nullopt, true, None, "home/.local/share/bubble-dragon/", false},
        {"XDG_DATA_HOME empty", "", true, None, "home/.local/share/bubble-dragon/", false},
        {"XDG_DATA_HOME, nothing there yet", "xdg", true, None, "xdg/bubble-dragon/", false},
        {"XDG_DATA_HOME, no HOME", "xdg", false, None, "xdg/bubble-dragon/", false},
        {"the old folder kept", "xdg", true, Old, "home/.local/share/bubble-dragon/", false},
        {"the XDG folder once made", "xdg", true, Old | Xdg, "xdg/bubble-dragon/", false},
        {"only the XDG folder", "xdg", true, Xdg, "xdg/bubble-dragon/", false},
        {"XDG_DATA_HOME the usual place", "home/.local/share", true, Old, "home/.local/share/bubble-dragon/",
         false},
        {"XDG_DATA_HOME relative", "rel/data", true, None, "home/.local/share/bubble-dragon/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string base = dir.path() + "/";
        if (c.existing & Old) fs::create_directories(base + "home/.local/share/bubble-dragon");
        if (c.existing & Xdg) fs::create_directories(base + "xdg/bubble-dragon");
        std::string xdg;
        if (c.xdg) xdg = c.xdg->empty() || c.xdg->starts_with("rel") ? *c.xdg : base + *c.xdg;
        const std::string home = base + "home";
        std::string warning;
        const std::string chosen =
            desktop::dataDirFrom(c.xdg ? xdg.c_str() : nullptr, c.home ? home.c_str() : nullptr, warning);
        EXPECT_EQ(chosen, c.chosen.empty() ? "" : base + c.chosen);
        EXPECT_EQ(warning.empty(), !c.warns) << warning;
        if (c.warns) {
            EXPECT_NE(warning.find("\"rel/data\""), std::string::npos) << warning;
        }
    }
}

// Sets an environment variable for one test, and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The real program, given no --data-dir: a player's progress at ~/.local/share stays theirs
// when XDG_DATA_HOME is set, and a new player starts under XDG_DATA_HOME.
TEST(DataPlace, TheGameKeepsUsingTheOldFolderUnderXdgDataHome) {
    TempDir dir;
    const std::string old = dir.file("home/.local/share/bubble-dragon");
    ScopedEnv home("HOME", dir.file("home"));
    ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg"));
    const std::string saveCoins = "launch\nwait 4\nset total_golds int 345\n";
    ASSERT_EQ(GameRun::start({"--headless", "--data-dir", old, "--script", "-"}, saveCoins).exitCode, 0);

    GameRun kept = GameRun::start({"--headless", "--script", "-"}, "launch\nwait 4\ndump store\n");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(kept.out.find(R"("total_golds":345)"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("xdg/bubble-dragon")));

    fs::remove_all(old);
    GameRun fresh = GameRun::start({"--headless", "--script", "-"}, "launch\nwait 4\ndump store\n");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_NE(fresh.out.find(R"("total_golds":20)"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.file("xdg/bubble-dragon/settings.db")));
    EXPECT_FALSE(fs::exists(old));
}

TEST(DataPlace, ARelativeXdgDataHomeIsSaidAndIgnored) {
    TempDir dir;
    ScopedEnv home("HOME", dir.file("home"));
    ScopedEnv xdg("XDG_DATA_HOME", "not/absolute");
    GameRun game = GameRun::start({"--headless", "--script", "-"}, "launch\nwait 1\n");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.err.find("game: XDG_DATA_HOME is not an absolute path (\"not/absolute\"); it is ignored"),
              std::string::npos)
        << game.err;
    EXPECT_TRUE(fs::exists(dir.file("home/.local/share/bubble-dragon/settings.db")));
}

}  // namespace
