/*
 * Checks how armature JSON becomes bones, animations and poses. Each test hands a text to
 * ArmatureData::parse, which gives the data, or nothing and a message in the error string. The
 * valid cases then look bones and animations up by index and ask for poses by animation, bone and
 * frame. The refused ones cover broken structure, numbers outside an int and nesting that is too
 * deep.
 */
#include "engine/anim/armature_data.h"

#include <gtest/gtest.h>

#include "tests/engine/anim/tiny_armature.h"

namespace engine {
namespace {

TEST(ArmatureDataTest, ReadsBonesAnimationsAndDefaults) {
    std::string error;
    auto data = ArmatureData::parse(kTinyArmature, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->name(), "tiny");
    ASSERT_EQ(data->bones().size(), 3u);
    // Bones keep the order of the file: body 0, arm 1, shadow 2. Parents are stored as such
    // indexes, with -1 for none.
    const auto& arm = data->bones()[1];
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(arm.position, Vec2(10, 0));
    EXPECT_EQ(arm.opacity, 128);
    // The arm gives no anchor and gets the middle; the shadow's explicit zeros must not be taken
    // for a missing value.
    EXPECT_EQ(arm.anchor, Vec2(0.5f, 0.5f));
    EXPECT_EQ(data->bones()[2].anchor, Vec2(0, 0));
    EXPECT_EQ(data->bones()[2].parent, -1);

    ASSERT_EQ(data->animations().size(), 2u);
    EXPECT_FALSE(data->animations()[0].loop);
    EXPECT_TRUE(data->animations()[1].loop);  // loops unless told otherwise
    EXPECT_EQ(data->animationIndex("spin"), 1);
    EXPECT_EQ(data->animationIndex("fly"), -1);
}

TEST(ArmatureDataTest, PosesHoldOutsideKeysAndKeepSetUpOpacity) {
    std::string error;
    auto data = ArmatureData::parse(kTinyArmature, error);
    ASSERT_TRUE(data) << error;
    // Keys were written out of order; they are sorted by frame.
    EXPECT_FLOAT_EQ(data->pose(1, 0, 15).rotation, 22.5f);
    // Past the last key at frame 60 the pose stays at 90 degrees; looping is not applied here.
    EXPECT_FLOAT_EQ(data->pose(1, 0, 80).rotation, 90);
    // The arm's only key is at frame 30: before it the set-up picture shows.
    EXPECT_EQ(data->pose(1, 1, 10).image, "tiny_arm.png");
    EXPECT_EQ(data->pose(1, 1, 30).image, "tiny_arm2.png");
    // The key at frame 30 changes the picture alone, so opacity and position still come from the
    // bone's set-up.
    EXPECT_EQ(data->pose(1, 1, 45).opacity, 128);
    EXPECT_EQ(data->pose(1, 1, 45).position, Vec2(10, 0));
}

TEST(ArmatureDataTest, WholeNumbersTruncateUpToTheEdgesOfAnInt) {
    std::string error;
    // The fraction is cut off before the range matters: 2147483647.5 becomes the largest int and
    // is accepted, while 2147483648 is refused in the test below.
    auto data = ArmatureData::parse(R"({ "format": "armature", "name": "x",
        "bones": [ { "name": "a", "z": -2147483648 }, { "name": "b", "z": 2.9 } ],
        "animations": [ { "name": "long", "frames": 2147483647.5 } ] })",
                                    error);
    ASSERT_TRUE(data) << error;
    // Written as a subtraction because 2147483648 is no int literal, and the minus sign would
    // apply only afterwards.
    EXPECT_EQ(data->bones()[0].z, -2147483647 - 1);
    EXPECT_EQ(data->bones()[1].z, 2);
    EXPECT_EQ(data->animations()[0].frames, 2147483647);
}

TEST(ArmatureDataTest, RejectsMalformedFiles) {
    // Among these, a parent listed after its child is refused, as are an animation of 0 frames and
    // a track for an unknown bone.
    const char* const cases[] = {
        "",
        "{ \"format\": \"armature\", \"name\": \"x\", \"bones\": [",
        R"({ "format": "atlas", "name": "x", "bones": [] })",
        R"({ "format": "armature", "bones": [] })",
        R"({ "format": "armature", "name": "x" })",
        R"({ "format": "armature", "name": "x", "bones": [ {} ] })",
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ] })",
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a" } ],
             "animations": [ { "name": "idle", "frames": 0 } ] })",
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a" } ],
             "animations": [ { "name": "idle", "frames": 5, "tracks": [ { "bone": "b", "keys": [] } ] } ] })",
        // Numbers no int holds.
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a", "z": 1e30 } ] })",
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a", "z": -2147483649 } ] })",
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a" } ],
             "animations": [ { "name": "idle", "frames": 1e30 } ] })",
        R"({ "format": "armature", "name": "x", "bones": [ { "name": "a" } ],
             "animations": [ { "name": "idle", "frames": 2147483648 } ] })",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(ArmatureData::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ArmatureDataTest, RefusesNestingNoStackWouldHold) {
    std::string error;
    // The text before the brackets is 46 bytes long and opens level 1. The brackets at bytes 46 to
    // 244 reach level 200, so the one at byte 245 is refused.
    std::string deep = R"({ "format": "armature", "name": "x", "bones": )" + std::string(150'000, '[');
    EXPECT_FALSE(ArmatureData::parse(deep, error));
    EXPECT_EQ(error, "not JSON: nested deeper than 200 levels at byte 245");
}

}  // namespace
}  // namespace engine
