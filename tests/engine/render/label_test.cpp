/*
 * Checks that a Label measures its text again on each change and draws it in one call with the
 * combined colours. Sizes are compared with each other, not with fixed numbers, so the tests do
 * not depend on exact font metrics.
 */
#include "engine/render/label.h"

#include "tests/engine/render/recording_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class LabelTest : public RenderFixture {
protected:
    RecordingRenderer renderer;
};

TEST_F(LabelTest, TakesTheSizeOfItsTextAndFollowsChanges) {
    Label* label = Label::createTtf("Play", kFont, 24);
    ASSERT_NE(label, nullptr);
    Size shortText = label->contentSize();
    EXPECT_GT(shortText.width, 0);
    EXPECT_GT(shortText.height, 0);

    label->setText("Play again");
    EXPECT_EQ(label->text(), "Play again");
    EXPECT_GT(label->contentSize().width, shortText.width);
    // Both texts have one line, so only the width may change.
    EXPECT_EQ(label->contentSize().height, shortText.height);

    label->setText("Two\nlines");
    // The factor 1.5 asks for clearly more than one line without assuming an exact line spacing.
    EXPECT_GT(label->contentSize().height, shortText.height * 1.5f);

    label->setText("");
    EXPECT_EQ(label->contentSize().width, 0);
    label->visit(renderer, 255);
    EXPECT_EQ(renderer.drawCalls(), 0);
}

TEST_F(LabelTest, DrawsInTheTextColourOverTheNodesTint) {
    Label* label = Label::createTtf("7", kFont, 30);
    label->setTextColor({255, 128, 0});
    label->setColor({128, 255, 255});
    label->setOpacity(200);

    label->visit(renderer, 255);

    ASSERT_EQ(renderer.drawCalls(), 1);
    EXPECT_NE(renderer.firstDraw().texture, nullptr);
    // Text colour and tint multiply per channel: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and
    // 0 stays 0. Alpha is the node's 200 under a full parent opacity.
    EXPECT_EQ(renderer.firstDraw().vertices[0].color, (Color4{128, 128, 0, 200}));
}

TEST_F(LabelTest, AMissingFontLogsAndDrawsNothing) {
    Label* label = Label::createTtf("Play", "fonts/none.ttf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logged("cannot open font fonts/none.ttf"));
    EXPECT_EQ(label->text(), "Play");
    // The text is kept, but without a font there is nothing to measure, so the size is zero.
    EXPECT_EQ(label->contentSize(), Size(0, 0));

    label->visit(renderer, 255);
    EXPECT_EQ(renderer.drawCalls(), 0);
}

}  // namespace
}  // namespace engine::test
