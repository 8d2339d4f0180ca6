// The points of bubbles landing in the cans, watched frame by frame while a won
// level's board falls into them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Level 7 with seed 5: nine shots win it and the rest of the board falls.
const char* const kWinLevelSeven =
    "launch\nwait 4\nset locknum int 7\nscene game 7\nframes 1\ntouch skip\nwait 1.5\n"
    "shoot 150\nwait 1.2\nshoot 50\nwait 1.2\nshoot 42\nwait 1.2\nshoot 50\nwait 1.2\nshoot 54\nwait 1.2\n"
    "shoot 46\nwait 1.2\nshoot 102\nwait 1.2\nshoot 114\nwait 1.2\nshoot 74\nwait 1.2\n";
// Long after the last bubble has landed.
constexpr int kFramesWatched = 1500;
constexpr float kCanWidth = 120;

struct Shown {
    int score = 0;            // the top bar's score number, counted up to
    std::map<int, int> cans;  // can (0-5) -> the landing number showing over it
    int numbersOverACan = 0;  // most landing numbers over one can
};

const rapidjson::Value* frameNode(const rapidjson::Value& node) {
    if (node.HasMember("name") && std::string(node["name"].GetString()) == "GameFrame") return &node;
    if (!node.HasMember("children") || !node["children"].IsArray()) return nullptr;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = frameNode(child)) return found;
    return nullptr;
}

// The frame's numbers: the landing ones by can, and the score (the third of the others, as built).
Shown shownIn(const rapidjson::Value& frame) {
    Shown shown;
    std::map<int, int> perCan;
    int others = 0;
    for (const auto& child : frame["children"].GetArray()) {
        if (std::string(child["type"].GetString()) != "FunnyNumber") continue;
        if (std::string(child["name"].GetString()) != "landedPoints") {
            if (others++ == 2) shown.score = child["value"].GetInt();
            continue;
        }
        const int can = std::clamp(static_cast<int>(child["x"].GetFloat() / kCanWidth), 0, 5);
        shown.cans[can] = child["value"].GetInt();
        shown.numbersOverACan = std::max(shown.numbersOverACan, ++perCan[can]);
    }
    return shown;
}

// What the cans' numbers rose by from one frame to the next: a new number counts whole.
int rise(const Shown& before, const Shown& after) {
    int sum = 0;
    for (const auto& [can, value] : after.cans) {
        const auto old = before.cans.find(can);
        sum += old != before.cans.end() && value >= old->second ? value - old->second : value;
    }
    return sum;
}

TEST(CanPoints, LandingsInACanShowAsOneNumberThatAddsUpToWhatTheScoreCounted) {
    TempDir data;
    std::string script = kWinLevelSeven;
    for (int i = 0; i < kFramesWatched; ++i) script += "frames 1\ndump scene\n";
    script += "dump frame\n";
    const std::string levels =
        (std::filesystem::path(__FILE__).parent_path() / "levels/can_points.xml").string();
    GameRun run = GameRun::start(
        {"--headless", "--seed", "5", "--data-dir", data.path(), "--level-file", levels, "--script", "-"},
        script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<Shown> frames;
    int paidScore = -1;
    for (const std::string& line : run.outLines()) {
        rapidjson::Document dump;
        dump.Parse(line.c_str());
        ASSERT_FALSE(dump.HasParseError());
        if (std::string(dump["dump"].GetString()) == "frame") paidScore = dump["score"].GetInt();
        if (std::string(dump["dump"].GetString()) != "scene") continue;
        const rapidjson::Value* frame = frameNode(dump["scene"]);
        ASSERT_NE(frame, nullptr);
        frames.push_back(shownIn(*frame));
    }
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFramesWatched));

    int landed = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_LE(frames[i].numbersOverACan, 1);
        const int cans = rise(frames[i - 1], frames[i]);
        if (cans > 0) {
            EXPECT_EQ(cans, frames[i].score - frames[i - 1].score) << "the score counts what the cans show";
        }
        landed += cans;
    }
    EXPECT_GT(landed, 5000) << "the board fell into the cans";
    EXPECT_TRUE(frames.back().cans.empty()) << "every number has gone";
    EXPECT_EQ(frames.back().score, paidScore) << "the top bar shows the score the board paid";
}

}  // namespace
