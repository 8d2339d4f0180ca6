// Touches and ends of a level where the frame's parts meet: the aiming line
// after a release that does not shoot, the skill egg beside the swap holder,
// a loaded bomb fired as a bonus ball, a colour ball fired at a stone, and a
// dragon unlock with nowhere to show it.
#include <algorithm>
#include <set>

#include "AimingPoint.h"
#include "FunnyNumber.h"
#include "frame_stage.h"
#include "rules/bubble_codes.h"

namespace {

using engine::Vec2;

constexpr Vec2 kAimPoint{360, 900};
constexpr Vec2 kItemPlace{612, 370};
constexpr Vec2 kSkillEgg{85, 420};

class FrameFaultsTest : public FrameStage {
protected:
    // A node's box in the frame's space (the cannon layer lies on it once play starts).
    engine::Rect boxInFrame(const engine::Node* node) const {
        const engine::Size size = node->contentSize();
        const engine::Rect world = node->nodeToWorld().applyRect({0, 0, size.width, size.height});
        const Vec2 a = frame_->convertToNodeSpace(world.origin);
        const Vec2 b = frame_->convertToNodeSpace(world.origin + Vec2(world.size.width, world.size.height));
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    engine::Node* swapHolder() const { return byResource("battery03.png"); }
};

// An aim that ends on the skill egg or the bonus item fires nothing; its dots
// go. The aiming-line item shows its own, longer line instead.
TEST_F(FrameFaultsTest, AnAimReleasedWithoutAShotTakesItsLineAway) {
    writeLevel(30, {"111111111b", "2222222222"});
    struct Case {
        const char* what;
        int item;
        bool fullSkill;
        Vec2 release;
        bool lineAfter;
    };
    const Case cases[] = {
        {"on the skill egg, not full", 0, false, kSkillEgg, false},
        {"on the skill egg, full", 0, true, kSkillEgg, false},
        {"on the colour ball item", 2, false, kItemPlace, false},
        {"on the fire bomb item", 3, false, kItemPlace, false},
        {"on the aiming-line item", 1, false, kItemPlace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(play(30, Dragon_Blue, c.item), nullptr);
        if (c.fullSkill) charge(17);
        down(kAimPoint);
        run(0.2f);
        ASSERT_TRUE(frame_->isLineShown());
        move(c.release);
        up(c.release);
        EXPECT_EQ(frame_->board()->flyingNode(), nullptr);
        EXPECT_EQ(frame_->isLineShown(), c.lineAfter);
        run(2);
        EXPECT_EQ(frame_->isLineShown(), c.lineAfter);
        if (c.lineAfter) continue;
        for (const auto& dot : frame_->aimingLine().dots())
            EXPECT_EQ(dot->opacity(), 0) << "every dot has faded";
    }
}

// The level is decided while the finger still aims: the release shoots nothing and leaves no line.
TEST_F(FrameFaultsTest, AnAimThatOutlivesThePlayEndsWithItsLineHidden) {
    writeLevel(30, {"111111111b", "2222222222"});
    ASSERT_NE(play(30), nullptr);
    down(kAimPoint);
    ASSERT_TRUE(frame_->isLineShown());
    frame_->setGameFlag();
    up(kAimPoint);
    EXPECT_FALSE(frame_->isLineShown());
    EXPECT_EQ(frame_->board()->flyingNode(), nullptr);
}

// The skill egg's right part lies inside the swap holder's box: a press there
// is the skill's, and a release on the swap area after it swaps nothing.
TEST_F(FrameFaultsTest, ThePartOfTheSkillEggOverTheSwapHolderBelongsToTheSkill) {
    writeLevel(30, {"111111111b", "2222222222"});
    ASSERT_NE(play(30), nullptr);
    const engine::Rect skill{0, 280, 160, 220};
    const engine::Rect holder = boxInFrame(swapHolder());
    const float left = std::max(skill.minX(), holder.minX()), right = std::min(skill.maxX(), holder.maxX());
    const float low = std::max(skill.minY(), holder.minY()), high = std::min(skill.maxY(), holder.maxY());
    ASSERT_LT(left, right) << "the two overlap";
    ASSERT_LT(low, high);
    const Vec2 overlap{(left + right) / 2, (low + high) / 2};
    const Vec2 holderOnly{(std::max(holder.minX(), skill.maxX()) + holder.maxX()) / 2, holder.midY()};
    ASSERT_FALSE(skill.contains(holderOnly));

    charge(17);
    run(0.5f);
    const int current = currentCode();
    const int next = frame_->bubble(GameFrame::Slot::Next)->tag();
    const int turn = swapHolder()->tag();
    engine::Audio::instance().clearCalls();
    down(overlap);
    EXPECT_EQ(sounds("music/useitem.mp3"), 1) << "the full skill answers the press";
    move(holderOnly);
    up(holderOnly);
    run(0.5f);
    EXPECT_EQ(currentCode(), current) << "no swap";
    EXPECT_EQ(frame_->bubble(GameFrame::Slot::Next)->tag(), next);
    EXPECT_EQ(swapHolder()->tag(), turn);

    // A tap wholly on the swap holder still swaps.
    tap(holderOnly);
    run(0.5f);
    EXPECT_EQ(currentCode(), next);
}

// The fire bomb item is loaded, swapped back and forth around a shot that
// bursts the only glass bubble and wins; the bomb is then the first bonus
// ball. Its can flashes and its points rise on the frame, over the can it
// falls into, on a frame that is scaled and moved like a game scene's.
TEST_F(FrameFaultsTest, ALoadedBombFiredAsABonusBallFlashesItsOwnCan) {
    writeLevel(30, {"0000a00000"});
    ASSERT_NE(play(30, Dragon_Blue, 3), nullptr);
    frame_->setScale(0.8f);
    frame_->setPosition(frame_->position() + Vec2(40, 25));
    tap(kItemPlace);
    ASSERT_EQ(currentCode(), rules::kFireBomb);
    engine::RefPtr<engine::Sprite> bomb(frame_->bubble(GameFrame::Slot::Current));
    tap(byResource("exchange02.png")->position());
    run(0.5f);
    ASSERT_EQ(frame_->bubble(GameFrame::Slot::Next), bomb.get());
    shootAt(kAimPoint);
    ASSERT_TRUE(frame_->board()->isLevelWon());
    ASSERT_EQ(frame_->bubble(GameFrame::Slot::Current), bomb.get()) << "back in the cannon after the shot";
    // The bonus balls' random aims then send the bomb into a can (another seed
    // may leave it resting on a divider).
    seedRandom(1);

    float lastX = 0;
    std::set<engine::Node*> before;
    bool landed = false;
    for (int i = 0; i < 60 * 10 && !landed; ++i) {
        if (bomb->parent()) {
            lastX = frame_->convertToNodeSpace(bomb->parent()->convertToWorldSpace(bomb->position())).x;
            before = std::set<engine::Node*>(frame_->children().begin(), frame_->children().end());
        }
        director().mainLoop(kFrame);
        landed = bomb->tag() == 200 && !bomb->parent();
    }
    ASSERT_TRUE(landed) << "the bomb fell into a can";
    std::set<float> flashes;
    std::vector<float> points;
    for (engine::Node* child : frame_->children()) {
        if (before.count(child)) continue;
        if (child->resourceName().starts_with("fall_light")) {
            EXPECT_FLOAT_EQ(child->positionY(), 230);
            flashes.insert(child->positionX());
        }
        if (auto* number = dynamic_cast<FunnyNumber*>(child); number && number->getNumber() == 200)
            points.push_back(number->positionX());
    }
    // The body moves a little within the frame in which it lands.
    std::set<float> cans;
    for (float x : {lastX - 8, lastX, lastX + 8})
        cans.insert(static_cast<float>(int(x / 120 + 1) * 120 - 60));
    bool flashOverItsCan = false;
    for (float x : flashes) flashOverItsCan = flashOverItsCan || cans.count(x);
    EXPECT_TRUE(flashOverItsCan) << "the bomb landed at x " << lastX;
    bool pointsOverIt = false;
    for (float x : points) pointsOverIt = pointsOverIt || std::fabs(x - lastX) < 8;
    EXPECT_TRUE(pointsOverIt) << "the bomb landed at x " << lastX;
}

// Straight up from the cannon the colour ball stops beside the blue stone in
// (0, 4) and settles in (0, 5), where colour 1 makes a group of three.
TEST_F(FrameFaultsTest, AColourBallItemTurnsTheStoneItTouchesIntoTheColourItTook) {
    writeLevel(30, {"0000d01100"});
    ASSERT_NE(play(30, Dragon_Blue, 2), nullptr);
    tap(kItemPlace);
    ASSERT_EQ(currentCode(), rules::kColorBall);
    shootAt(kAimPoint);
    run(0.5f);
    const GameZone* board = frame_->board();
    EXPECT_EQ(board->cell(0, 4).code, board->getColor(1));
    EXPECT_EQ(board->cell(0, 5).code, 0) << "the ball burst with its group";
}

// A frame off stage clears level 5 for the first time: the unlock is stored
// and, with no parent to celebrate on, the win screen's part still runs.
TEST_F(FrameFaultsTest, AnUnlockWithNowhereToShowFallsBackToTheWinScreen) {
    settings().setBool(StoreKeys::kGreenDragonOpenFlag.name, false);
    engine::RefPtr<GameFrame> frame(GameFrame::create());
    ASSERT_TRUE(frame->initGameFrame(Mode_Survival, 5, {}, {}, {}, Dragon_Blue, 0));
    ASSERT_EQ(frame->parent(), nullptr);
    engine::Audio::instance().clearCalls();
    frame->checkUnlock();
    EXPECT_TRUE(settings().getBool(StoreKeys::kGreenDragonOpenFlag.name, false));
    EXPECT_TRUE(frame->isPopupOpen());
    EXPECT_EQ(sounds("music/pop.mp3"), 1);
    EXPECT_EQ(hostCount("finish_level", "5"), 1);
}

}  // namespace
