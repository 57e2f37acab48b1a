/*
 * Checks the rectangles that Squarify writes for weighted elements: exact pixels for small cases
 * worked out by hand, and staying inside the area for many skewed or tiny weights. Most tests go
 * through Layout, which ties each weight to a result slot by pointer, so results can be compared
 * in input order although Squarify sorts its elements. Slots start at -1, which tells a rectangle
 * that was never written from one set to zero.
 */
#include "views/logic/Squarify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace Orvanta {

namespace {

// Squarifies weights into area and returns the rectangles in input order.
std::vector<TreemapRect> Layout(const std::vector<double>& weights, const TreemapRect& area)
{
    // The vector gets its full size here because the elements keep pointers into it; growing it
    // later could move the slots and leave those pointers dangling.
    std::vector<TreemapRect> rects(weights.size(), TreemapRect{-1, -1, -1, -1});
    std::vector<SquarifyElement> elements;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        elements.push_back(SquarifyElement{weights[i], &rects[i]});
    }
    Squarify(elements, area);
    return rects;
}

TEST(Squarify, ThreeToOneInAWideAreaGivesAColumnAtTheLeft)
{
    const std::vector<TreemapRect> rects = Layout({1.0, 3.0}, TreemapRect{0, 0, 400, 100});
    // 3 of 4 parts of 400 pixels is 300. The larger weight comes second in the input but is placed
    // first.
    EXPECT_EQ(rects[1], (TreemapRect{0, 0, 300, 100}));
    EXPECT_EQ(rects[0], (TreemapRect{300, 0, 100, 100}));
}

TEST(Squarify, InATallAreaTheStripIsARowAtTheTop)
{
    const std::vector<TreemapRect> rects = Layout({3.0, 1.0}, TreemapRect{10, 20, 100, 400});
    EXPECT_EQ(rects[0], (TreemapRect{10, 20, 100, 300}));
    EXPECT_EQ(rects[1], (TreemapRect{10, 320, 100, 100}));
}

TEST(Squarify, OneElementFillsTheArea)
{
    EXPECT_EQ(Layout({0.25}, TreemapRect{6, 6, 388, 288})[0], (TreemapRect{6, 6, 388, 288}));
}

TEST(Squarify, TheClassicExampleKeepsRectanglesCloseToSquare)
{
    // The textbook case: 6, 6, 4, 3, 2, 2, 1 in a 6 x 4 area, scaled by 100.
    const std::vector<TreemapRect> rects = Layout({6, 6, 4, 3, 2, 2, 1}, TreemapRect{0, 0, 600, 400});
    EXPECT_EQ(rects[0], (TreemapRect{0, 0, 300, 200}));
    EXPECT_EQ(rects[1], (TreemapRect{0, 200, 300, 200}));
    // The first two took 12 of 24 parts, the left 300 pixels. The rest is 300 x 400, taller than
    // wide, so 4 and 3 form a row 7/12 x 400 = 233 high, split at 4/7 x 300 = 171.
    EXPECT_EQ(rects[2], (TreemapRect{300, 0, 171, 233}));
    EXPECT_EQ(rects[3], (TreemapRect{471, 0, 129, 233}));
    // The last three share the bottom right.
    long long area = 0;
    for (const TreemapRect& r : rects) {
        area += static_cast<long long>(r.width) * r.height;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 600);
        EXPECT_LE(r.y + r.height, 400);
    }
    // Rounding to whole pixels can leave small gaps, so the sum may be off by 1 %, here 2400
    // pixels.
    EXPECT_NEAR(static_cast<double>(area), 600.0 * 400.0, 600.0 * 400.0 * 0.01);
}

TEST(Squarify, PositionsRoundHalvesAwayFromZero)
{
    // 13 and 7 in a 2 x 10 area: the first row is 6.5 thick and takes 7
    // pixels (rounding to even would give 6). The second, 3.5 thick, would
    // round to 4, but only 3 are left, and it keeps inside the area.
    const std::vector<TreemapRect> rects = Layout({13.0, 7.0}, TreemapRect{0, 0, 2, 10});
    EXPECT_EQ(rects[0], (TreemapRect{0, 0, 2, 7}));
    EXPECT_EQ(rects[1], (TreemapRect{0, 7, 2, 3}));
}

TEST(Squarify, LeavesEverythingAloneWhenThereIsNothingToLayOut)
{
    const TreemapRect untouched{-1, -1, -1, -1};
    EXPECT_EQ(Layout({1.0}, TreemapRect{0, 0, 0, 100})[0], untouched);
    EXPECT_EQ(Layout({1.0}, TreemapRect{0, 0, 100, -5})[0], untouched);
    // With a total weight of 0 there is no share to work out, so the slot keeps its -1 values.
    EXPECT_EQ(Layout({0.0, 0.0}, TreemapRect{0, 0, 100, 100})[0], untouched);
    std::vector<SquarifyElement> none;
    Squarify(none, TreemapRect{0, 0, 100, 100});
}

TEST(Squarify, SortsTheElementsLargestFirst)
{
    std::vector<TreemapRect> rects(3);
    std::vector<SquarifyElement> elements = {{1.0, &rects[0]}, {5.0, &rects[1]}, {2.0, &rects[2]}};
    Squarify(elements, TreemapRect{0, 0, 80, 100});
    // The caller's own vector is reordered to 5, 2, 1, and the rect pointers travel with their
    // weights.
    EXPECT_EQ(elements[0].rect, &rects[1]);
    EXPECT_EQ(elements[1].rect, &rects[2]);
    EXPECT_EQ(elements[2].rect, &rects[0]);
}

TEST(Squarify, RoundingNeverPushesARectanglePastTheArea)
{
    // Skewed weights in small areas, where rounding each strip's thickness
    // can add up to more than the area holds.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> exponent(-4.0, 0.0);
    for (int trial = 0; trial < 200; ++trial) {
        // Widths run from 20 to 56 and heights from 10 to 62. The origin isn't zero, so a limit
        // measured from 0 instead of from the area would show up.
        const TreemapRect area{7, 11, 20 + trial % 37, 10 + (trial * 7) % 53};
        std::vector<double> weights(static_cast<std::size_t>(5 + trial % 40));
        for (double& weight : weights) {
            weight = std::pow(10.0, exponent(random));
        }
        for (const TreemapRect& r : Layout(weights, area)) {
            ASSERT_GE(r.width, 0) << trial;
            ASSERT_GE(r.height, 0) << trial;
            ASSERT_GE(r.x, area.x) << trial;
            ASSERT_GE(r.y, area.y) << trial;
            ASSERT_LE(r.x + r.width, area.x + area.width) << trial;
            ASSERT_LE(r.y + r.height, area.y + area.height) << trial;
        }
    }
}

TEST(Squarify, ManyTinyElementsStayInsideTheAreaWhenRoundingUsesItUp)
{
    std::vector<double> weights(5000, 1.0);
    // The total is 4000 + 4999 = 8999 for 97 x 53 = 5141 pixels, so a weight of 1 is worth about
    // 0.57 of a pixel. Sizes of zero therefore have to be allowed below.
    weights[0] = 4000.0;
    const std::vector<TreemapRect> rects = Layout(weights, TreemapRect{0, 0, 97, 53});
    for (const TreemapRect& r : rects) {
        ASSERT_GE(r.width, 0);
        ASSERT_GE(r.height, 0);
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.width, 97);
        ASSERT_LE(r.y + r.height, 53);
    }
}

TEST(Squarify, ContainsIsHalfOpen)
{
    const TreemapRect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains(10, 20));
    // The last points inside are 10 + 30 - 1 and 20 + 40 - 1; the edges at 40 and 60 are outside,
    // so rectangles that touch don't both claim a point.
    EXPECT_TRUE(r.Contains(39, 59));
    EXPECT_FALSE(r.Contains(40, 30));
    EXPECT_FALSE(r.Contains(20, 60));
    EXPECT_FALSE(r.Contains(9, 30));
}

}  // namespace

}  // namespace Orvanta
