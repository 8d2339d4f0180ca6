// The SDL renderer's parts that need no renderer: where rectangles land on
// pixels, how a frame is recorded, and where two frames differ.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/pixel_placement.h"
#include "engine/render/pixel_rects.h"

namespace engine::test {
namespace {

using Quad = std::array<SDL_Vertex, 4>;

// Corners top-left, top-right, bottom-left, bottom-right, in output pixels.
Quad quad(float x0, float y0, float x1, float y1, SDL_FPoint uv0 = {0, 0}, SDL_FPoint uv1 = {1, 1}) {
    // Swapping the x of uv0 and uv1 mirrors the picture while the corners stay where they are.
    const SDL_Color white{255, 255, 255, 255};
    return {SDL_Vertex{{x0, y0}, white, uv0}, SDL_Vertex{{x1, y0}, white, {uv1.x, uv0.y}},
            SDL_Vertex{{x0, y1}, white, {uv0.x, uv1.y}}, SDL_Vertex{{x1, y1}, white, uv1}};
}

// Two triangles that share the diagonal from top-right to bottom-left.
const uint16_t kQuadIndices[] = {0, 1, 2, 1, 3, 2};

TEST(PixelPlacementTest, EdgesGoOnThePixelsWhoseCentresTheyCoverAndPicturesOnWholeTexels) {
    struct Case {
        const char* name;
        Quad in;
        int textureSize;
        PixelFit fit;
        SDL_FRect placed;  // x, y, right, bottom after placement
        Placement placement;
    };
    // A pixel's centre lies at .5. A left edge at 10.4 still covers the centre at 10.5 and goes to
    // 10, while a top edge at 20.6 has passed 20.5 and goes to 21. The right edge at 30.5 does not
    // take in pixel 30 and goes to 30. From 10.6 to 11.4 there is no centre at all. A mirrored
    // picture counts as stretched even at its own size.
    const Case cases[] = {
        {"a plain rectangle", quad(10.4f, 20.6f, 30.5f, 40.2f), 0, PixelFit::Placed, {10, 21, 30, 40}, {}},
        {"one covering no centre",
         quad(10.6f, 10.6f, 11.4f, 11.4f),
         0,
         PixelFit::None,
         {10.6f, 10.6f, 11.4f, 11.4f},
         {}},
        {"a picture at its size",
         quad(0, 0, 20, 20),
         20,
         PixelFit::Placed,
         {0, 0, 20, 20},
         {{0, 0, 20, 20}, 20, 20}},
        {"a picture twice its size",
         quad(0, 0, 40, 40),
         20,
         PixelFit::Stretched,
         {0, 0, 40, 40},
         {{0, 0, 20, 20}, 40, 40}},
        {"a mirrored picture",
         quad(0, 0, 20, 20, {1, 0}, {0, 1}),
         20,
         PixelFit::Stretched,
         {0, 0, 20, 20},
         {{0, 0, 20, 20}, 20, 20, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q = c.in;
        Placement placement;
        EXPECT_EQ(placeOnPixels(q.data(), c.textureSize, c.textureSize, placement), c.fit);
        // For a quad that covers no pixel centre the corners are not compared, only the result and
        // the placement.
        if (c.fit != PixelFit::None) {
            EXPECT_EQ(q[0].position.x, c.placed.x);
            EXPECT_EQ(q[0].position.y, c.placed.y);
            EXPECT_EQ(q[3].position.x, c.placed.w);
            EXPECT_EQ(q[3].position.y, c.placed.h);
        }
        EXPECT_TRUE(sameRect(placement.source, c.placement.source));
        EXPECT_EQ(placement.width, c.placement.width);
        EXPECT_EQ(placement.mirrorX, c.placement.mirrorX);
    }
}

TEST(PixelPlacementTest, APictureAtItsSizeSamplesJustPastEachTexelAndATurnedQuadIsLeftAlone) {
    Quad q = quad(0, 0, 20, 20);
    Placement placement;
    placeOnPixels(q.data(), 20, 20, placement);
    // The left edge moves 1/512 of a texel inwards, which is about 0.0000977 of a texture 20
    // texels wide. The right edge stays at exactly 1.
    EXPECT_FLOAT_EQ(q[0].tex_coord.x, (0 + 1.0f / 512) / 20);
    EXPECT_EQ(q[3].tex_coord.x, 1.0f);

    // A square turned by 45 degrees: none of its edges runs along a pixel row or column, so there
    // is nothing to round and the corners must stay put.
    Quad turned = {SDL_Vertex{{10, 0}, {255, 255, 255, 255}, {0, 0}},
                   SDL_Vertex{{20, 10}, {255, 255, 255, 255}, {1, 0}},
                   SDL_Vertex{{0, 10}, {255, 255, 255, 255}, {0, 1}},
                   SDL_Vertex{{10, 20}, {255, 255, 255, 255}, {1, 1}}};
    const Quad before = turned;
    EXPECT_EQ(placeOnPixels(turned.data(), 20, 20, placement), PixelFit::Placed);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(turned[i].position.x, before[i].position.x);
}

TEST(PixelPlacementTest, ACutRectangleKeepsTheTexelsInsideTheCut) {
    Quad q = quad(0, 0, 100, 50);
    Quad cut;
    // The cut spans x from 50 to 150 and the quad ends at 100, so 50 to 100 remains. The left
    // texture coordinate becomes 50 / 100 = 0.5 and the right one stays 1.
    ASSERT_TRUE(cutRectangle(q.data(), {50, 0, 100, 100}, cut.data()));
    EXPECT_EQ(cut[0].position.x, 50);
    EXPECT_FLOAT_EQ(cut[0].tex_coord.x, 0.5f);
    EXPECT_EQ(cut[3].position.x, 100);
    EXPECT_FLOAT_EQ(cut[3].tex_coord.x, 1);
    // A cut that misses the quad altogether reports false.
    EXPECT_FALSE(cutRectangle(q.data(), {200, 0, 10, 10}, cut.data()));
}

class FrameRecorderTest : public ::testing::Test {
protected:
    // Draws with different serials count as different textures and cannot share a batch.
    void draw(const Quad& q, unsigned long long serial = 1, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        FrameRecorder::Draw d;
        d.serial = serial;
        d.blend = blend;
        d.vertices = q.data();
        d.vertexCount = 4;
        d.indices = kQuadIndices;
        d.indexCount = 6;
        // The casts drop fractions, so the box matches the quad exactly only for whole-pixel
        // corners, which the tests here use.
        d.box = {static_cast<int>(q[0].position.x), static_cast<int>(q[0].position.y),
                 static_cast<int>(q[3].position.x - q[0].position.x),
                 static_cast<int>(q[3].position.y - q[0].position.y)};
        if (recorder.recording()) recorder.add(d);
    }
    // One frame of a quad at each of `xs`, after a first frame of quads at 0, 100, 200, ...
    std::vector<SDL_Rect> damageAfterMoving(const std::vector<float>& xs) {
        recorder.begin(1000, 100, {});
        for (std::size_t i = 0; i < xs.size(); ++i) draw(quad(100.0f * i, 0, 100.0f * i + 10, 10));
        recorder.finish(true);
        recorder.begin(1000, 100, {});
        for (float x : xs) draw(quad(x, 0, x + 10, 10));
        recorder.finish(true);
        EXPECT_TRUE(sameShape(recorder.frame(), recorder.previous()));
        return damageBetween(recorder.frame(), recorder.previous());
    }
    // Keeps the last two finished frames, frame() and the one before it, previous(), which is what
    // the damage checks compare.
    FrameRecorder recorder;
};

TEST_F(FrameRecorderTest, DrawsOfOneTextureAndBlendShareABatchAndWhatTheClipHidesIsDropped) {
    recorder.begin(100, 100, {});
    draw(quad(0, 0, 10, 10));
    draw(quad(20, 0, 30, 10));
    draw(quad(200, 0, 210, 10));  // off the output
    draw(quad(40, 0, 50, 10), 2);
    // This ends the batch in progress: the draws on either side use the same texture but must not
    // be merged across a change of clip.
    recorder.clipRect({0, 50, 200, 200});
    draw(quad(40, 0, 50, 10), 2);  // above the clip
    draw(quad(40, 60, 50, 70), 2);
    recorder.finish(true);
    const RecordedFrame& frame = recorder.frame();
    // Two quads of the first texture, one of the second before the clip and one after it. The quad
    // at x 200 and the one above the clip leave no piece.
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_EQ(frame.batches[0].pieceCount, 2);
    // The box is the union of both pieces, from 0 to 10 and from 20 to 30, with the gap included.
    EXPECT_TRUE(sameRect(frame.batches[0].box, {0, 0, 30, 10}));
    EXPECT_EQ(frame.batches[1].pieceCount, 1);
    EXPECT_EQ(frame.batches[2].pieceCount, 1);
    // The clip is cut to the output, and the frame closes what it left open.
    ASSERT_EQ(frame.commands.size(), 5u);
    EXPECT_EQ(frame.commands[2].op, RecordedFrame::Op::ClipRect);
    EXPECT_TRUE(sameRect(frame.commands[2].rect, {0, 50, 100, 50}));
    EXPECT_EQ(frame.commands[4].op, RecordedFrame::Op::EndClipRect);
}

TEST_F(FrameRecorderTest, AStencilThatCannotBeMadeDropsItsMaskButNotTheClippedChildren) {
    recorder.begin(100, 100, {});
    recorder.stencil(false);
    draw(quad(0, 0, 10, 10));  // the mask
    recorder.clipped(false, false, 0.5f);
    draw(quad(20, 0, 30, 10));
    recorder.endClip(false);
    recorder.finish(false);
    // The quad at x 0 was the mask and is gone; the child at x 20 is drawn unmasked rather than
    // lost.
    ASSERT_EQ(recorder.frame().pieces.size(), 1u);
    EXPECT_EQ(recorder.frame().pieces[0].box.x, 20);
    // One command for the one piece left, so nothing in the frame sets up or ends a stencil.
    EXPECT_EQ(recorder.frame().commands.size(), 1u);
}

// Quads of one frame and the next; a changed colour changes a quad in place.
struct Step {
    // Top-left corner and size in pixels, both rectangles inside the kW by kH frame.
    SDL_FRect before, after;
    bool recoloured = false;
};

struct DamageCase {
    const char* name;
    std::vector<Step> steps;
    bool disjoint;  // false past the cap, where merged rectangles may overlap
};

class DamageTest : public FrameRecorderTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    static constexpr int kW = 2000, kH = 1000;

    // Records the steps twice in the same order, first at their old places and then at their new
    // ones. Both frames then have the same batches and pieces, and piece n of one can be compared
    // with piece n of the other.
    std::vector<SDL_Rect> damage(const std::vector<Step>& steps) {
        recorder.begin(kW, kH, {});
        for (const Step& s : steps)
            draw(quad(s.before.x, s.before.y, s.before.x + s.before.w, s.before.y + s.before.h));
        recorder.finish(true);
        recorder.begin(kW, kH, {});
        for (const Step& s : steps) {
            Quad q = quad(s.after.x, s.after.y, s.after.x + s.after.w, s.after.y + s.after.h);
            // Only the colour changes and no corner moves, so a comparison of positions alone
            // would miss it.
            if (s.recoloured)
                for (SDL_Vertex& v : q) v.color.g = 0;
            draw(q);
        }
        recorder.finish(true);
        // Damage is worked out piece by piece, which makes sense only for two frames of one shape.
        EXPECT_TRUE(sameShape(recorder.frame(), recorder.previous()));
        return damageBetween(recorder.frame(), recorder.previous());
    }
    // How many rectangles cover each pixel.
    static std::vector<int> coverage(const std::vector<SDL_Rect>& rects) {
        // One counter per pixel, row by row at y * kW + x. The index is not checked, so the
        // rectangles must lie inside the frame.
        std::vector<int> count(static_cast<std::size_t>(kW) * kH, 0);
        for (const SDL_Rect& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++count[static_cast<std::size_t>(y) * kW + x];
        return count;
    }
};

SDL_FRect box(float x, float y, float w, float h) { return {x, y, w, h}; }

Step moved(SDL_FRect from, float dx, float dy) {
    return {from, box(from.x + dx, from.y + dy, from.w, from.h)};
}
Step still(SDL_FRect at) { return {at, at}; }
Step recoloured(SDL_FRect at) { return {at, at, true}; }

// A grid of 20 columns 100 pixels apart and rows 200 apart, each box moving 2 pixels right. Number
// 45, for example, is in column 5 of row 2 and starts at 500, 400.
std::vector<Step> farApart(int count) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back(moved(box(100.0f * (i % 20), 200.0f * (i / 20), 20, 20), 2, 0));
    return steps;
}

TEST_P(DamageTest, CoversEveryChangedPieceAndLittleElse) {
    const DamageCase& c = GetParam();
    std::vector<SDL_Rect> rects = damage(c.steps);
    std::vector<int> covered = coverage(rects);
    double changed = 0;
    std::vector<SDL_Rect> boxes;
    for (const Step& s : c.steps) {
        // A step that neither moved nor changed colour must not add to the area that counts as
        // changed.
        if (!s.recoloured && s.before.x == s.after.x && s.before.y == s.after.y) continue;
        // Both places need drawing again: the old one to show what was behind it, the new one to
        // show the piece.
        for (SDL_FRect f : {s.before, s.after}) boxes.push_back({int(f.x), int(f.y), int(f.w), int(f.h)});
    }
    // Counts each changed pixel once, even where boxes overlap. A 10 by 10 box moved by 5 gives 15
    // * 10 = 150 pixels and not 200.
    for (int v : coverage(boxes)) changed += v > 0;
    double drawn = 0;
    // Counts a pixel once for every rectangle over it, so overlaps make this sum larger than the
    // area.
    for (int v : covered) drawn += v;
    // The check that matters most: a changed pixel outside every rectangle would keep the old
    // picture on screen.
    for (const SDL_Rect& b : boxes)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                ASSERT_GT(covered[static_cast<std::size_t>(y) * kW + x], 0) << x << "," << y;
    if (c.disjoint) {
        for (int v : covered) ASSERT_LE(v, 1);
        // Each rectangle adds at most one pass's worth of pixels nothing changed in.
        EXPECT_LE(drawn - changed, double(rects.size()) * 1024);
    }
    // The cap on the number of rectangles, which holds even with 60 separate movers.
    EXPECT_LE(rects.size(), 16u);
    if (changed == 0) {
        EXPECT_TRUE(rects.empty());
    }
}

// The function at the end turns each name into part of the test's name, so names must be unique
// and made of letters, digits and underscores. In two_far_apart one rectangle around both movers
// would cover 1530 * 833 = 1,274,490 pixels, while the movers change 990 each, so the limit on
// extra pixels forces two separate rectangles.
INSTANTIATE_TEST_SUITE_P(
    Frames, DamageTest,
    ::testing::Values(
        DamageCase{"unchanged", {still(box(0, 0, 10, 10)), still(box(500, 500, 40, 40))}, true},
        DamageCase{"one_moved_a_little", {moved(box(0, 0, 10, 10), 5, 0), still(box(500, 0, 10, 10))}, true},
        DamageCase{
            "two_far_apart", {moved(box(0, 0, 30, 30), 3, 0), moved(box(1500, 800, 30, 30), 0, 3)}, true},
        // A line across the screen that changes, crossed by a column of movers and a
        // mover at each end: the union of all would be most of the screen.
        DamageCase{"a_changing_line_and_movers_across_it",
                   {recoloured(box(0, 500, 2000, 12)), moved(box(900, 300, 40, 40), 0, -1),
                    moved(box(900, 400, 40, 40), 0, -1), moved(box(900, 490, 40, 40), 0, -1),
                    moved(box(900, 600, 40, 40), 0, -1), moved(box(50, 480, 100, 100), 1, 1),
                    moved(box(1800, 450, 100, 150), -1, 0)},
                   true},
        DamageCase{"overlapping_movers",
                   {moved(box(100, 100, 200, 50), 30, 0), moved(box(150, 80, 50, 200), 0, 20)},
                   true},
        DamageCase{"past_the_cap", farApart(60), false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(FrameRecorderTest, FramesOfAnotherSizeOrBatchOrderAreNotOfOneShape) {
    recorder.begin(100, 100, {});
    draw(quad(0, 0, 10, 10));
    recorder.finish(true);
    // Same size and same quad as before; only the serial differs, and that alone changes the
    // shape.
    recorder.begin(100, 100, {});
    draw(quad(0, 0, 10, 10), 2);
    recorder.finish(true);
    EXPECT_FALSE(sameShape(recorder.frame(), recorder.previous()));
    // Now the draw repeats that of the frame before it and only the output's height differs, 90
    // against 100.
    recorder.begin(100, 90, {});
    draw(quad(0, 0, 10, 10), 2);
    recorder.finish(true);
    EXPECT_FALSE(sameShape(recorder.frame(), recorder.previous()));
}

}  // namespace
}  // namespace engine::test
