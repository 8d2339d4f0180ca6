/*
 * Checks a label that cuts its characters from a picture of equal cells, counted from a given
 * first character. Its size follows from the number of characters and the cell size, and the
 * recorded vertices show which cell each character uses.
 */
#include "engine/render/glyph_label.h"

#include "tests/engine/render/recording_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

// A 40 x 20 strip of 10 x 10 cells: "0123" on top, "4567" below.
class GlyphLabelTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writePng("digits.png", 40, 20);
    }
    RecordingRenderer renderer;
};

TEST_F(GlyphLabelTest, OneCellPerCharacter) {
    GlyphLabel* label = GlyphLabel::create("305", "digits.png", 10, 10, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize(), Size(30, 10));
    EXPECT_EQ(label->resourceName(), "digits.png");

    label->setText("12");
    EXPECT_EQ(label->text(), "12");
    EXPECT_EQ(label->contentSize(), Size(20, 10));
}

TEST_F(GlyphLabelTest, DrawsTheCharactersCellsInOneCall) {
    GlyphLabel* label = GlyphLabel::create("3x5", "digits.png", 10, 10, '0');
    // With the anchor at the corner, the first cell starts at x 0 and the positions can be read
    // off directly.
    label->setAnchorPoint({0, 0});

    label->visit(renderer, 255);

    ASSERT_EQ(renderer.drawCalls(), 1);
    const RecordingRenderer::Call& draw = renderer.firstDraw();
    // 'x' has no cell: a blank, so two quads.
    ASSERT_EQ(draw.vertices.size(), 8u);
    // Top-left corners: '3' from the top row, '5' from the bottom row, in the third slot.
    const Vertex& three = draw.vertices[2];
    EXPECT_EQ(three.pos, Vec2(0, 10));
    // '3' is three cells after '0', so it starts at 30 of 40 pixels: u is 0.75, in the top row.
    EXPECT_FLOAT_EQ(three.u, 0.75f);
    EXPECT_FLOAT_EQ(three.v, 0.0f);
    const Vertex& five = draw.vertices[6];
    // The blank still takes up its slot, so '5' starts at 2 * 10 = 20.
    EXPECT_EQ(five.pos, Vec2(20, 10));
    // '5' is cell 5 with four to a row: column 1, row 1, hence 10 / 40 = 0.25 and 10 / 20 = 0.5.
    EXPECT_FLOAT_EQ(five.u, 0.25f);
    EXPECT_FLOAT_EQ(five.v, 0.5f);
}

TEST_F(GlyphLabelTest, AMissingPictureKeepsTheSizeAndDrawsNothing) {
    GlyphLabel* label = GlyphLabel::create("42", "nowhere.png", 12, 16, '0');
    ASSERT_NE(label, nullptr);
    // Two characters of 12 x 16 make 24 x 16; the size comes from the arguments and needs no
    // picture.
    EXPECT_EQ(label->contentSize(), Size(24, 16));
    EXPECT_TRUE(logged("nowhere.png"));

    label->visit(renderer, 255);
    EXPECT_EQ(renderer.drawCalls(), 0);
}

}  // namespace
}  // namespace engine::test
