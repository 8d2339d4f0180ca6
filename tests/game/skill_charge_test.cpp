// The dragon's charge bar, the tap that uses the skill and the frame's side of each dragon's skill.
#include "engine/anim/armature.h"
#include "frame_stage.h"

namespace {

using engine::Vec2;

constexpr Vec2 kSkillArea{80, 400};
const std::vector<std::string> kRows = {"111111111b", "2222222222", "3333333333"};

class SkillChargeTest : public FrameStage {
protected:
    void SetUp() override {
        FrameStage::SetUp();
        writeLevel(30, kRows);
    }
    const SkillProgress& bar() const { return *frame_->skillBar(); }
    // The bar is a child of the dragon's icon, so the icon is reached through it.
    engine::Sprite* icon() const { return dynamic_cast<engine::Sprite*>(bar().parent()); }
    // The short flash of a charge and the lasting glow of a full bar both carry tag 1, so a count
    // taken too soon after a charge can include flashes.
    std::size_t glows() const {
        std::size_t n = 0;
        for (engine::Node* child : icon()->children()) n += child->tag() == 1;
        return n;
    }
    engine::Armature* dragon(const char* name) const {
        return dynamic_cast<engine::Armature*>(byResource(name));
    }
};

TEST_F(SkillChargeTest, SeventeenChargesFillTheBarOnceAndMoreChangeNothing) {
    ASSERT_NE(play(30), nullptr);
    // Each charge adds 6, so sixteen make 96, just short of full. The seventeenth would make 102
    // and is held at 100.
    charge(16);
    EXPECT_FLOAT_EQ(bar().getPercentage(), 96);
    EXPECT_FALSE(frame_->isSkillFull());
    EXPECT_EQ(bar().sprite()->resourceName(), "dragon_dan2.png");
    run(0.5f);
    EXPECT_EQ(glows(), 0u) << "each flash goes away by itself";

    charge(1);
    EXPECT_FLOAT_EQ(bar().getPercentage(), 100) << "capped";
    EXPECT_TRUE(frame_->isSkillFull());
    EXPECT_EQ(bar().sprite()->resourceName(), "dragon_dan3.png");
    // Animation 3 goes with a full bar. Using the skill switches the blue dragon to 2, and it ends
    // in 1.
    EXPECT_EQ(dragon("lanlong")->animation().currentIndex(), 3);
    EXPECT_EQ(glows(), 1u);
    EXPECT_EQ(sounds("music/power.mp3"), 1);

    // Charges on a full bar must not add a second lasting glow, a second action on it or another
    // sound. The 1.1 seconds give the short flashes time to go before the count.
    charge(3);
    run(1.1f);
    EXPECT_FLOAT_EQ(bar().getPercentage(), 100);
    EXPECT_EQ(glows(), 1u) << "the lasting glow stays alone";
    EXPECT_EQ(icon()->childByTag(1)->runningActionCount(), 1u);
    EXPECT_EQ(sounds("music/power.mp3"), 1) << "the sound plays once";
}

TEST_F(SkillChargeTest, WithSoundOffTheFullBarIsSilent) {
    settings().setBool(StoreKeys::kSoundOn.name, false);
    ASSERT_NE(play(30), nullptr);
    charge(17);
    EXPECT_TRUE(frame_->isSkillFull());
    EXPECT_EQ(sounds("music/power.mp3"), 0);
}

TEST_F(SkillChargeTest, ATapOnTheSkillAreaUsesTheSkillOnlyWhenTheTargetIsFull) {
    struct Case {
        const char* what;
        int charges;
        float waitFirst;
        bool used;
    };
    // The charge value jumps to its target at once while the drawn bar climbs after it. The second
    // case taps without waiting and shows that the target decides, not the picture.
    const Case cases[] = {
        {"at 96 nothing happens", 16, 1, false},
        {"the target at 100 with the drawn bar still rising", 17, 0, true},
        {"full and drawn", 17, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(play(30), nullptr);
        charge(c.charges);
        run(c.waitFirst);
        const int current = currentCode();
        engine::Audio::instance().clearCalls();
        down(kSkillArea);
        EXPECT_EQ(sounds("music/useitem.mp3"), c.used ? 1 : 0) << "the item sound on the press";
        EXPECT_FALSE(frame_->isLineShown()) << "no aim starts";
        up(kSkillArea);
        // The press on the skill area must be swallowed whole, even when the bar is not full;
        // otherwise the release would fire or swap the bubble in the cannon.
        EXPECT_EQ(frame_->board()->flyingNode(), nullptr) << "never a shot";
        EXPECT_EQ(currentCode(), current) << "nor a swap";
        EXPECT_EQ(frame_->board()->isSkillActive(), c.used);
        // False in each case, but for different reasons: at 96 the bar never became full, and a
        // used skill has emptied it.
        EXPECT_EQ(frame_->isSkillFull(), false);
        EXPECT_FLOAT_EQ(bar().getPercentage(), c.used ? 0 : 96);
    }
}

TEST_F(SkillChargeTest, TheBlueDragonHopsShakesTheBoardAndGoesBackToIdle) {
    ASSERT_NE(play(30), nullptr);
    charge(17);
    run(0.5f);
    ASSERT_EQ(glows(), 1u);
    // Read before the skill starts, as the hop moves the icon and has to bring it back to exactly
    // this place.
    const Vec2 iconAt = icon()->position();
    frame_->useDragonSkill();
    EXPECT_EQ(bar().sprite()->resourceName(), "dragon_dan2.png");
    EXPECT_EQ(glows(), 0u);
    EXPECT_EQ(dragon("lanlong")->animation().currentIndex(), 2);
    EXPECT_TRUE(frame_->board()->isSkillActive());
    EXPECT_EQ(sounds("music/dragon.mp3"), 1);
    // Counted from the use of the skill: at 0.3 seconds the icon is in the air, at 1.1 it is home
    // while animation 2 still plays, and at 1.3 the dragon is back in animation 1 and the board's
    // skill is over.
    run(0.3f);
    EXPECT_GT(icon()->positionY(), iconAt.y);
    run(0.8f);
    EXPECT_EQ(icon()->position(), iconAt);
    EXPECT_EQ(dragon("lanlong")->animation().currentIndex(), 2);
    run(0.2f);
    EXPECT_EQ(dragon("lanlong")->animation().currentIndex(), 1);
    EXPECT_FALSE(frame_->board()->isSkillActive());
}

TEST_F(SkillChargeTest, TheGreenDragonLoadsTheLightBombOverWhateverTheCannonHeld) {
    // The cannon holds either a colour or the fire bomb loaded by useBomb. Both must give way to
    // the light bomb, which sits at the shot's origin like any bubble about to be fired.
    for (bool bombFirst : {false, true}) {
        SCOPED_TRACE(bombFirst ? "over the fire bomb" : "over a colour");
        ASSERT_NE(play(30, Dragon_Green), nullptr);
        if (bombFirst) frame_->useBomb();
        charge(17);
        frame_->useDragonSkill();
        EXPECT_EQ(currentCode(), rules::kLightBomb);
        engine::Sprite* bomb = frame_->bubble(GameFrame::Slot::Current);
        EXPECT_EQ(bomb->contentSize(), engine::Size(80, 80));
        EXPECT_EQ(bomb->position(), frame_->shotOrigin());
        // The bomb's picture is the one child of the bubble; a picture left over from what the
        // cannon held before would make it two.
        ASSERT_EQ(bomb->childCount(), 1u);
        EXPECT_EQ(bomb->children()[0]->resourceName(), "lightbomb");
        EXPECT_EQ(dragon("lv_long")->animation().currentIndex(), 1);
        // The dragon only loads the bomb. It is the shot landing on the board that sets off the
        // skill there.
        shootAt({360, 900});
        EXPECT_TRUE(frame_->board()->isSkillActive()) << "the light bomb has gone off";
    }
}

// With the pink dragon, useDragonSkill puts the frame into a scratch mode in which touches pick
// bubbles instead of aiming.
class PinkScratchTest : public SkillChargeTest {
protected:
    // Gives null when the level could not be played, so a test has to assert on the result before
    // it uses frame_.
    GameFrame* pinkReady() {
        GameFrame* frame = play(30, Dragon_Pink);
        if (!frame) return nullptr;
        charge(17);
        frame->useDragonSkill();
        return frame;
    }
    // A cell's centre in the frame's space.
    Vec2 cellAt(int row, int col) const {
        // The geometry gives centres in the board's own space, while touches are given in the
        // frame's, so the board's place and scale have to be applied.
        GameZone* board = frame_->board();
        return board->convertToParentSpace(board->geometry().centre(row, col));
    }
};

TEST_F(PinkScratchTest, TheSkillWaitsUnderTheDarkLayerAndTheSwipingHand) {
    ASSERT_NE(pinkReady(), nullptr);
    EXPECT_TRUE(frame_->isPinkScratch());
    engine::Node* hand = frame_->childByName("Finger");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->zOrder(), 100);
    EXPECT_EQ(hand->position(), Vec2(144, 896));
    ASSERT_NE(frame_->childByName("skilllayer"), nullptr);
    EXPECT_EQ(frame_->childByName("skilllayer")->zOrder(), -7);
    // In one second the hand swipes from x 144 to 576, a way of 432 units.
    run(1);
    EXPECT_NEAR(hand->positionX(), 576, 1);

    // Between the cells of the top rows no cell is within reach: the skill keeps waiting.
    const Vec2 gap = (cellAt(0, 0) + cellAt(0, 1) + cellAt(1, 0)) / 3;
    // A tap that picks nothing must leave the mode and its dark layer in place, or a miss would
    // use up the skill.
    tap(gap);
    EXPECT_TRUE(frame_->isPinkScratch());
    EXPECT_NE(frame_->childByName("skilllayer"), nullptr);
    EXPECT_EQ(frame_->board()->flyingNode(), nullptr) << "a scratch never shoots";
}

TEST_F(PinkScratchTest, AStrokeAcrossBubblesEndsTheSkillAndDropsAtMostFive) {
    ASSERT_NE(pinkReady(), nullptr);
    engine::Audio::instance().clearCalls();
    // The stroke crosses nine bubbles of row 1, columns 0 to 8, but only the first five are taken.
    // Columns 0 to 4 end up empty and 5 to 9 keep their bubbles. Lifting the finger ends the mode.
    down(cellAt(1, 0));
    for (int col = 1; col <= 7; ++col) move(cellAt(1, col));
    up(cellAt(1, 8));
    EXPECT_FALSE(frame_->isPinkScratch());
    EXPECT_EQ(frame_->childByName("skilllayer"), nullptr);
    EXPECT_EQ(frame_->childByName("Finger"), nullptr);
    EXPECT_EQ(sounds("music/pinkdragon.mp3"), 1);
    EXPECT_EQ(frame_->board()->flyingNode(), nullptr);
    // The picked bubbles leave their cells a little after the finger lifts, so the row is read
    // only after this wait.
    run(0.3f);
    std::vector<int> row1;
    for (int col = 0; col < 10; ++col) row1.push_back(frame_->board()->cell(1, col).code != 0);
    EXPECT_EQ(row1, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

}  // namespace
