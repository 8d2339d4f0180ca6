// The aiming dots stand out from every game background wherever the line runs.
#include "dot_contrast.h"

#include <gtest/gtest.h>

#include "asset_table.h"

namespace {

TEST(DotContrast, EveryDotStandsOutFromEveryBackground) {
    const std::vector<DotContrast::Figure> figures = DotContrast::measure(assetTable());
    ASSERT_EQ(figures.size(), 18u) << "six dots over three backgrounds";
    for (const DotContrast::Figure& f : figures) {
        SCOPED_TRACE(f.dot + " over " + f.background);
        // A light core and a dark outline: one of them is far from any background.
        EXPECT_GT(f.core, 0.7);
        EXPECT_LT(f.ring, 0.05);
        EXPECT_GE(f.worst, 3.0);
    }
}

}  // namespace
