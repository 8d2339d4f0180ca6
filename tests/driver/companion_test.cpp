// The companion dragon beside the cannon is drawn on the screen, whichever it is.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// The frame's visible band on the 800 x 1280 screen.
constexpr float kFrameLeft = 40, kFrameRight = 760;

// The armature whose pictures are the companion's, found by their name.
const rapidjson::Value* companion(const rapidjson::Value& node, const std::string& prefix) {
    // Only the direct children's pictures are compared, and the name has to begin with the prefix
    // and "_body". The armature itself is returned, so the caller can go through all its parts.
    if (node["type"].GetString() == std::string("Armature"))
        for (const auto& child : node["children"].GetArray())
            if (std::string(child["picture"].GetString()).rfind(prefix + "_body", 0) == 0) return &node;
    // Searches depth first and stops at the first match; null means that no armature below this
    // node fits.
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = companion(child, prefix)) return found;
    return nullptr;
}

TEST(Companion, EachDragonStandsInsideTheFrameBesideTheCannon) {
    const char* const pictures[] = {"lanlong", "lv_long", "honglong"};
    for (int dragon = 1; dragon <= 3; ++dragon) {
        const std::string prefix = pictures[dragon - 1];
        SCOPED_TRACE(prefix);
        TempDir data;
        GameRun run = GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"},
                                     "launch\nwait 4\nscene game 5 " + std::to_string(dragon) +
                                         "\nframes 1\ntap 640 350\nwait 1.5\ndump scene\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto scenes = run.dumps("scene");
        ASSERT_EQ(scenes.size(), 1u);
        // The pointer leads into the dumped document, so scenes has to stay alive while the parts
        // are read.
        const rapidjson::Value* shown = companion((*scenes[0])["scene"], prefix);
        ASSERT_NE(shown, nullptr);
        for (const auto& part : (*shown)["children"].GetArray()) {
            const auto& box = part["box"];
            // A part without width covers nothing on the screen, so its position does not count.
            if (box[2].GetFloat() == 0) continue;
            SCOPED_TRACE(part["picture"].GetString());
            EXPECT_GE(box[0].GetFloat(), kFrameLeft);
            // The box holds the left edge first and the width third: a part at 600 that is 150
            // wide ends at 750 and fits, one 170 wide would end at 770 and fail.
            EXPECT_LE(box[0].GetFloat() + box[2].GetFloat(), kFrameRight);
        }
    }
}

}  // namespace
