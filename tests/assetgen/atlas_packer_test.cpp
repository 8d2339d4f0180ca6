/*
 * Packs sets of blank frames and checks the layout through the plist the packer writes, not
 * through its internals. Each case's sizes become named frames, are packed, and are read back as
 * rectangles. These must keep the padding from one another and from the texture's edges. A
 * separate test covers frames that cannot fit.
 */
#include "atlas_packer.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;

struct Rect {
    std::string name;
    int x, y, w, h;
};

// The index makes each name unique (f0, f1, ...), as the plist keys its frames by name. The
// drawing callback does nothing, since only sizes matter here.
std::vector<AtlasFrame> frames(const std::vector<Size>& sizes) {
    std::vector<AtlasFrame> out;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        out.push_back({"f" + std::to_string(i), Picture{sizes[i], [](cairo_t*, double, double) {}}});
    return out;
}

std::vector<Rect> rects(const AtlasPacker& packer) {
    rapidjson::Document d;
    d.Parse(packer.plist("atlas.png").c_str());
    std::vector<Rect> out;
    for (auto& f : d["frames"].GetObject()) {
        const auto& r = f.value["rect"].GetArray();
        out.push_back({f.name.GetString(), r[0].GetInt(), r[1].GetInt(), r[2].GetInt(), r[3].GetInt()});
    }
    return out;
}

// Apart means at least the padding between them, on one axis or the other.
bool apart(const Rect& a, const Rect& b) {
    // With a at x = 2 and 10 wide, b may start at x = 14 (2 + 10 + 2) but not at 13, unless the
    // two are apart vertically.
    return a.x + a.w + kPadding <= b.x || b.x + b.w + kPadding <= a.x || a.y + a.h + kPadding <= b.y ||
           b.y + b.h + kPadding <= a.y;
}

struct Case {
    const char* what;
    std::vector<Size> sizes;
};

class AtlasPacking : public ::testing::TestWithParam<Case> {};

TEST_P(AtlasPacking, FramesKeepThePaddingFromEachOtherAndFromTheEdges) {
    const Case& c = GetParam();
    AtlasPacker packer;
    ASSERT_TRUE(packer.pack(frames(c.sizes))) << packer.error();
    std::vector<Rect> placed = rects(packer);
    // A frame lost or merged in packing would otherwise pass the checks below unnoticed.
    ASSERT_EQ(placed.size(), c.sizes.size());
    int right = 0, bottom = 0;
    for (const Rect& r : placed) {
        EXPECT_GE(r.x, kPadding) << r.name;
        EXPECT_GE(r.y, kPadding) << r.name;
        // The far edge counts with its padding, so a frame ending exactly at kMaxSide fails.
        right = std::max(right, r.x + r.w + kPadding);
        bottom = std::max(bottom, r.y + r.h + kPadding);
    }
    EXPECT_LE(right, AtlasPacker::kMaxSide);
    EXPECT_LE(bottom, AtlasPacker::kMaxSide);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_TRUE(apart(placed[i], placed[j])) << placed[i].name << " and " << placed[j].name;
}

// Sizes vary but repeat on every run: the remainders keep the growth below 97 in width and 89 in
// height. From {12, 9} with step {37, 23}, frame 3 is 12 + 111 % 97 = 26 wide and 9 + 69 = 78
// high. A zero step gives equal frames.
std::vector<Size> many(int count, Size first, Size step) {
    std::vector<Size> out;
    for (int i = 0; i < count; ++i) out.push_back({first.w + (i * step.w) % 97, first.h + (i * step.h) % 89});
    return out;
}

// The two "as allowed" cases fill a side exactly: kMaxSide - 4 plus 2 of padding at each end. The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AtlasPacking,
    ::testing::Values(Case{"one", {{10, 10}}}, Case{"equal_squares", many(40, {64, 64}, {0, 0})},
                      Case{"tall_and_wide",
                           {{400, 20}, {20, 400}, {300, 300}, {20, 20}, {400, 20}, {5, 390}}},
                      Case{"mixed", many(80, {12, 9}, {37, 23})},
                      Case{"as_wide_as_allowed", {{AtlasPacker::kMaxSide - 2 * kPadding, 30}, {30, 30}}},
                      Case{"as_tall_as_allowed", {{30, AtlasPacker::kMaxSide - 2 * kPadding}, {30, 30}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(AtlasPacker, RefusesFramesLargerThanTheTexture) {
    // The first is one pixel too wide once padded; the second fits the side bare, but not with its
    // padding.
    for (Size s : {Size{AtlasPacker::kMaxSide - 2 * kPadding + 1, 8}, Size{8, AtlasPacker::kMaxSide}}) {
        AtlasPacker packer;
        EXPECT_FALSE(packer.pack(frames({s})));
        EXPECT_FALSE(packer.error().empty());
    }
}

}  // namespace
