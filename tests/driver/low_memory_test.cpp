// The game in little address space: what finds no memory is missing, said in the log, and
// the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#endif

// Why an address-space limit cannot be tried here, if it cannot: a sanitizer's shadow memory
// alone takes more than any limit here, and under user-mode emulation the limit falls on the
// emulator, which maps the game's memory its own way.
#if defined(UNDER_ADDRESS_SANITIZER)
constexpr const char* kNoLimits = "no address-space limit under the address sanitizer";
#elif defined(TESTS_UNDER_EMULATION)
constexpr const char* kNoLimits = "under user-mode emulation the limit falls on the emulator, not the game";
#else
constexpr const char* kNoLimits = nullptr;
#endif

constexpr std::size_t kMiB = 1 << 20;

GameRun runIn(std::size_t mib, const TempDir& data, const std::string& script,
              const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", data.path()};
    args.insert(args.end(), more.begin(), more.end());
    return GameRun::start(args, script, mib * kMiB);
}

// The loading screen decodes its pictures and reads its animations on other threads; with
// too little room for a thread's stack or a picture's pixels, those are missing.
TEST(LowMemory, PicturesAndThreadsThatFindNoMemoryLeaveTheGameRunning) {
    if (kNoLimits) GTEST_SKIP() << kNoLimits;
    for (std::size_t mib : {72, 88}) {
        SCOPED_TRACE(mib);
        TempDir data;
        GameRun run = runIn(mib, data, "launch\nwait 4\nscene title\nwait 2\ndump log\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.dumps("log").size(), 1u) << run.err;
        EXPECT_NE(run.out.find("TextureCache: cannot load"), std::string::npos);
    }
}

// Far more than the limit holds as parsed XML: the editor refuses to open it and says why.
TEST(LowMemory, TheEditorSaysALevelFileFindsNoMemoryAndLeavesItAlone) {
    if (kNoLimits) GTEST_SKIP() << kNoLimits;
    TempDir data;
    const std::string file = data.file("big.xml");
    {
        std::ofstream out(file);
        out << "<chapters>\n";
        for (int level = 1; level <= 40'000; ++level) {
            out << "<level id=\"" << level << "\" balls=\"30\">";
            for (int row = 0; row < 40; ++row) out << "<line>1234561234</line>";
            out << "</level>\n";
        }
        out << "</chapters>\n";
    }
    const auto size = std::filesystem::file_size(file);
    GameRun run = runIn(96, data, "edit open 1\n", {"--level-file", file});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("not enough memory to read the level file"), std::string::npos) << run.err;
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

}  // namespace
