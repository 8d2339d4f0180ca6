/*
 * Checks the count of trapped dragons that LevelGoal reads from level_data.xml and the sentence
 * TargetLayer makes of it. Each test writes its own small level file before asking, since the
 * answer comes from that file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "LevelGoal.h"
#include "TargetLayer.h"
#include "engine/render/label.h"
#include "engine/render/sprite_frame_cache.h"
#include "tests/support/engine_test.h"

namespace {

class LevelGoalTest : public enginetest::TempFilesFirstTest {
protected:
    // The stream is a temporary that closes at the end of the statement, so the text is fully
    // written before a test reads it.
    void writeLevels(const std::string& text) const { std::ofstream(tempDir() + "/level_data.xml") << text; }
};

TEST_F(LevelGoalTest, CountsTheTrappedDragonsOfTheLevelAsked) {
    writeLevels(R"(<chapters>
        <level id="3" balls="99"><line>1111b11b11</line><line>0b00000000</line></level>
        <level id="4" balls="99"><line>2222000000</line><line>000000b000</line></level>
        <level id="5" balls="99"><line>2222000000</line></level>
    </chapters>)");
    struct Case {
        int level;
        std::optional<int> dragons;
    };
    // Each b counts as one dragon: level 3 has two in its first line and one in its second. Level
    // 5 exists without any and gives 0, while level 6 is absent and gives no value.
    for (Case c : {Case{3, 3}, Case{4, 1}, Case{5, 0}, Case{6, std::nullopt}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelGoal::dragonsToFree(c.level), c.dragons);
    }
}

TEST_F(LevelGoalTest, AnUnreadableFileGivesNoGoal) {
    // The tag breaks off in the middle, so the file cannot be parsed.
    writeLevels("<chapters><level id=\"3\"");
    EXPECT_EQ(LevelGoal::dragonsToFree(3), std::nullopt);
}

TEST_F(LevelGoalTest, ThePopupSaysHowManyDragonsToFree) {
    for (const char* atlas :
         {"images/pic1.plist", "images/pic2.plist", "images/mission.plist", "images/pop.plist"})
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(atlas));
    writeLevels(R"(<chapters>
        <level id="3" balls="99"><line>1111b11b11</line><line>0b00000000</line></level>
        <level id="4" balls="99"><line>000000b000</line></level>
    </chapters>)");
    struct Case {
        int level;
        const char* text;
    };
    // A count of 1 must drop the plural s.
    for (Case c : {Case{3, "Free 3 trapped dragons"}, Case{4, "Free 1 trapped dragon"}}) {
        SCOPED_TRACE(c.level);
        engine::RefPtr<TargetLayer> popup(TargetLayer::create(c.level));
        ASSERT_NE(popup.get(), nullptr);
        auto* goal = dynamic_cast<engine::Label*>(popup->findByName("goal"));
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(goal->text(), c.text);
    }
}

}  // namespace
