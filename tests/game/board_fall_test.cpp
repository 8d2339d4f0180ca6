// Bubbles cut off from the top: which fall, their bodies, their points, and
// the cans they land in.
#include "BubbleLook.h"
#include "FallingBubble.h"
#include "FunnyNumber.h"
#include "board_table.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;

// Adds nothing to the table; it gives the plain tests a suite name apart from the parameterised
// ones.
class BoardFallTest : public BoardTable {};

// One board and the number of bubbles expected to drop from it; zero means that the cluster stays.
struct Cluster {
    Rows rows;
    int falling;
};

class BoardClusterTest : public BoardTable, public ::testing::WithParamInterface<Cluster> {};

// The colour-1 group (0, 2) (0, 3) and the shot in (0, 4) holds the colour-2 cluster below it.
TEST_P(BoardClusterTest, AClusterHeldOnlyThroughTheClearedGroupDropsWhole) {
    GameZone* board = play(GetParam().rows);
    ASSERT_NE(board, nullptr);
    dockAt(colour(1), 0, 4);
    run(0.5f);
    // In the first case the three are (1, 2), (2, 2) and (2, 3).
    EXPECT_EQ(board->fallingCount(), GetParam().falling);
    bool fell = GetParam().falling > 0;
    EXPECT_EQ(code(1, 2), fell ? 0 : colour(2));
    EXPECT_EQ(code(2, 3), fell ? 0 : colour(2));
    // The sound plays once per falling bubble, not once per drop.
    EXPECT_EQ(sounds("music/falling.mp3"), GetParam().falling);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardClusterTest,
                         ::testing::Values(Cluster{{"0011000000", "0020000000", "0022000000"}, 3},
                                           // (1, 1) also hangs from (0, 1), in the seed row.
                                           Cluster{{"0211000000", "0220000000", "0022000000"}, 0}));

// The trapped dragon in (0, 9) keeps the level going. The shot in (0, 4) completes a group of
// five, and the three full rows below lose their hold together.
TEST_F(BoardFallTest, ADropOfTwelvePays2300AndLeavesOneBubbleEvery50msInRowOrder) {
    GameZone* board = play({"111100000b", "2222000000", "2222000000", "2222000000"});
    ASSERT_NE(board, nullptr);
    // The references keep the nodes alive after the board lets go of them, so their tags can still
    // be read. They are collected before the shot, while the cells are filled, and in row order,
    // so index i is the bubble of rank i + 1 in the drop.
    std::vector<engine::RefPtr<engine::Node>> cut;
    for (int row = 1; row <= 3; ++row)
        for (int col = 0; col < 4; ++col) cut.emplace_back(board->cellNode(row, col));
    dockAt(colour(1), 0, 4);
    // Frame 0 is a valid answer, so -1 stands for a bubble that has not left yet.
    std::vector<int> leftAt(cut.size(), -1);
    std::vector<int> points(cut.size(), 0);
    for (int frame = 0; frame < 90; ++frame) {
        tick();
        for (std::size_t i = 0; i < cut.size(); ++i)
            if (leftAt[i] < 0 && cut[i]->tag() >= 100) {
                // A bubble carries its points in its tag once it leaves. The smallest pay is 100,
                // so the first frame with such a tag is taken as the moment of leaving.
                leftAt[i] = frame;
                points[i] = cut[i]->tag();
            }
    }
    // Ranks 1 to 4 pay 100, 5 to 9 pay 200 and 10 to 12 pay 300: 400 + 1000 + 900 = 2300.
    EXPECT_EQ(points, (std::vector<int>{100, 100, 100, 100, 200, 200, 200, 200, 200, 300, 300, 300}));
    for (std::size_t i = 1; i < cut.size(); ++i) {
        SCOPED_TRACE(i);
        // 50 ms is three frames at 60 per second; one frame either way allows for rounding.
        EXPECT_GE(leftAt[i] - leftAt[i - 1], 2);
        EXPECT_LE(leftAt[i] - leftAt[i - 1], 4);
    }
    // Eleven gaps of three frames make 33. The tight limit on the total catches a drift that the
    // looser limit on single gaps would let through.
    EXPECT_NEAR(leftAt.back() - leftAt.front(), 11 * 3, 2);
    EXPECT_EQ(frame_->score, 100 + 2300) << "the group of five and the drop";
    EXPECT_EQ(board->dropCount(), 12);
}

TEST_F(BoardFallTest, AFallingBodyCarriesItsPictureAndShrinksWithIt) {
    GameZone* board = play({"1110000000", "0200000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    engine::RefPtr<engine::Node> bubble(board->cellNode(1, 1));
    dockAt(colour(1), 0, 3);
    run(0.3f);
    ASSERT_EQ(board->fallingCount(), 1);
    // The can floor is a static body and the shot has already settled, so the dynamic body found
    // here is the falling bubble's.
    b2Body* body = nullptr;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) body = b;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(FallingBubble::pictureOf(*body), bubble.get());
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 4);
    // 0x000E is 2 + 4 + 8. It includes the can floor's category 2, and the floor's mask 4 accepts
    // this body in turn; Box2D needs both sides to agree before two fixtures collide.
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x000E);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FALSE(body->IsSleepingAllowed());
    // The picture's position is in board space, while the body lives in frame space at 160 units
    // to the metre, so both are brought to frame units.
    engine::Vec2 inFrame = board->convertToParentSpace(bubble->position());
    EXPECT_NEAR(body->GetPosition().x * 160, inFrame.x, 0.5);
    EXPECT_NEAR(body->GetPosition().y * 160, inFrame.y, 0.5);
    // The radius of 50 board units, scaled to the frame's width and then turned into metres.
    float full = 50 * (720 / BoardGeometry::kWidth) / 160;
    // The picture must have begun to shrink from its scale of 1.35, or the next check would also
    // pass with a radius that never changes.
    EXPECT_LT(bubble->scaleX(), 1.35f);
    EXPECT_NEAR(fixture->GetShape()->m_radius, full * bubble->scaleX() / 1.35f, 2e-3);
}

// Where the bubble comes down, and the centre of the can that should flash for it.
struct Landing {
    float x;
    float flashX;
};

class BoardCanTest : public BoardTable, public ::testing::WithParamInterface<Landing> {};

TEST_P(BoardCanTest, ABubbleOnTheCanFloorFlashesItsCanAndShowsItsPoints) {
    GameZone* board = play({"0000000000"});
    ASSERT_NE(board, nullptr);
    // The floor's top is at 2 * 0.06 * 1280 = 153.6, so a bubble centred at 170 touches it in the
    // first step.
    engine::Vec2 start{GetParam().x, 170};
    engine::RefPtr<engine::Node> bubble(BubbleLook::create(1));
    bubble->setPosition(board->convertToNodeSpace(frame_->convertToWorldSpace(start)));
    // The tag holds the points that the landing has to show.
    bubble->setTag(300);
    board->addChild(bubble.get());
    FallingBubble::create(*world_, bubble.get(), start, {0, 0});
    // One frame is enough: the step reports the contact, and the clean-up after it destroys the
    // body, which can't be done while the world is stepping.
    tick();
    EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_EQ(board->fallingCount(), 0) << "destroyed after the step";
    int flashes = 0;
    for (engine::Sprite* picture : frameChildren<engine::Sprite>()) {
        // The board itself is a sprite at the same depth as the flashes, so it has to be left out
        // of the count.
        if (picture->zOrder() != -5 || picture == board) continue;
        ++flashes;
        EXPECT_FLOAT_EQ(picture->positionX(), GetParam().flashX);
        EXPECT_FLOAT_EQ(picture->positionY(), 230);
    }
    EXPECT_EQ(flashes, 1);
    std::vector<FunnyNumber*> numbers = frameChildren<FunnyNumber>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->getNumber(), 300);
    // The number appears where the bubble landed, unlike the flash, which sits at the can's
    // centre.
    EXPECT_NEAR(numbers[0]->positionX(), GetParam().x, 0.01);
    EXPECT_EQ(sounds("music/lighting.mp3"), 1);
}

// The expected centres fit cans 120 wide: 239 lies in the second, centred at 180, while 240.5 and
// 359.5 lie just inside the two edges of the third, centred at 300.
INSTANTIATE_TEST_SUITE_P(Cases, BoardCanTest,
                         ::testing::Values(Landing{240.5f, 300}, Landing{300, 300}, Landing{359.5f, 300},
                                           Landing{239, 180}, Landing{30, 60}, Landing{700, 660}));

}  // namespace

namespace {

// Twelve rows on the line 850 show rows 4 to 11: the check seeds from row 2,
// looks no higher than row 1 and leaves row 0 alone.
TEST_F(BoardFallTest, TheConnectionCheckHangsFromRowTopMinusTwo) {
    Rows rows(12, "0000000000");
    rows[0] = "0000010000";  // above top - 3: never looked at
    rows[1] = "0000010000";  // looked at, hangs from nothing in row 2
    rows[2] = "200000000b";  // the seed row holds whatever touches it
    rows[3] = "2000000000";
    rows[5] = "0000020000";  // alone in the middle
    GameZone* board = play(rows);
    ASSERT_NE(board, nullptr);
    tick();
    // The rows named above follow from this top: 4 - 2 = 2 is the seed row and 4 - 3 = 1 the
    // highest row looked at.
    ASSERT_EQ(board->top(), 4);
    board->markConnectedBubbles();
    // This bubble hangs from nothing either, but stays because its row is outside the check.
    EXPECT_EQ(code(0, 5), colour(1));
    EXPECT_EQ(code(1, 5), 0);
    EXPECT_EQ(code(2, 0), colour(2));
    EXPECT_EQ(code(3, 0), colour(2));
    EXPECT_EQ(code(5, 5), 0);
    EXPECT_EQ(code(2, 9), rules::kTrappedDragon);
    EXPECT_EQ(frame_->checked, 1) << "every drop asks for the cannon's colours";
    EXPECT_FALSE(board->isLevelWon());
}

}  // namespace
