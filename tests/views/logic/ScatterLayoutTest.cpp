/*
 * Checks the finished picture that LayoutScatter makes from points and a page size: where bubble
 * labels, reference labels and the vertical title go, and which bubble lies under a position.
 * Tests build points with Point, gather them with Data and send them through Layout, which plugs
 * in a fixed text measure so that positions do not depend on real fonts. ExpectNoOverlaps holds
 * the spacing rules that several tests share. It also passes on a picture without labels, so a
 * test that needs some must count them itself.
 */
#include "views/logic/ScatterLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace Orvanta {

namespace {

// Seven pixels a character, twelve high, in every font.
ScatterTextSize Measure(ScatterFont, const std::string& text)
{
    // The width counts bytes, which equals characters for ASCII labels: "Norn" is 28 wide.
    return {7.0 * static_cast<double>(text.size()), 12.0};
}

ScatterPoint Point(std::string label, double x, double y, bool labelled = true)
{
    ScatterPoint point;
    point.label = std::move(label);
    point.title = point.label;
    point.x = x;
    point.y = y;
    // The size is the time per tick, so it has to be the product: 2.0 updates at 0.0003 give
    // 0.0006.
    point.size = x * y;
    point.labelled = labelled;
    return point;
}

ScatterData Data(std::vector<ScatterPoint> points)
{
    ScatterData data;
    data.hasData = true;
    // The largest size is taken before the points are moved out below.
    for (const ScatterPoint& point : points) {
        data.maxTimePerTick = std::max(data.maxTimePerTick, point.size);
    }
    data.points = std::move(points);
    return data;
}

ScatterPicture Layout(const ScatterData& data, int width, int height)
{
    ScatterLayoutInput input;
    // Only a pointer is passed, so the data must outlive the call; a temporary such as Data(pile)
    // lasts until the caller's full expression ends.
    input.data = &data;
    input.width = width;
    input.height = height;
    input.measure = Measure;
    return LayoutScatter(input);
}

// Every placed label inside the plot box, clear of the other labels and of
// the reference labels; every reference label clear of the axis labels.
void ExpectNoOverlaps(const ScatterPicture& picture, const std::string& what)
{
    const ScatterPlotBox& box = picture.box;
    for (std::size_t i = 0; i < picture.labels.size(); ++i) {
        const ScatterText& label = picture.labels[i];
        EXPECT_GE(label.x, box.left) << what << " " << label.text;
        EXPECT_GE(label.y, box.top) << what << " " << label.text;
        EXPECT_LE(label.x + label.width, box.left + box.width) << what << " " << label.text;
        EXPECT_LE(label.y + label.height, box.Bottom()) << what << " " << label.text;
        // Starting at i + 1 compares each pair once and keeps a label from being held against
        // itself.
        for (std::size_t j = i + 1; j < picture.labels.size(); ++j) {
            EXPECT_FALSE(label.Overlaps(picture.labels[j]))
                << what << " " << label.text << " / " << picture.labels[j].text;
        }
        for (const ScatterText& reference : picture.referenceLabels) {
            EXPECT_FALSE(label.Overlaps(reference)) << what << " " << label.text << " / " << reference.text;
        }
    }
    for (const ScatterText& reference : picture.referenceLabels) {
        for (const ScatterText& axis : picture.gridLabels) {
            EXPECT_FALSE(reference.Overlaps(axis)) << what << " " << reference.text << " / " << axis.text;
        }
    }
}

TEST(ScatterLayout, ALabelGoesRightOfItsBubbleWhenThereIsRoom)
{
    const ScatterData data = Data({Point("Norn", 2.0, 0.0003), Point("Grendel", 20.0, 0.00001)});
    const ScatterPicture picture = Layout(data, 800, 500);
    // Only with both labels placed is labels[0] sure to belong to bubbles[0], so the count comes
    // first.
    ASSERT_EQ(picture.labels.size(), 2u);
    const ScatterBubble& bubble = picture.bubbles[0];
    EXPECT_DOUBLE_EQ(picture.labels[0].x, bubble.cx + bubble.r + 3);
    // The y is the label's top edge: a text 12 high runs from cy - 8 to cy + 4.
    EXPECT_DOUBLE_EQ(picture.labels[0].y, bubble.cy - 8);
    ExpectNoOverlaps(picture, "two points");
}

TEST(ScatterLayout, CrowdedPointsSkipLabelsRatherThanOverlap)
{
    // Ten labelled points piled up near one spot, as a large report gives,
    // and random clouds: no label ever overlaps another or the axes.
    std::vector<ScatterPoint> pile;
    for (int i = 0; i < 30; ++i) {
        pile.push_back(Point("Agent number " + std::to_string(i), 1.0 + 0.01 * i, 0.0001 * (1.0 + 0.01 * i), i < 10));
    }
    const ScatterPicture piled = Layout(Data(pile), 800, 500);
    ExpectNoOverlaps(piled, "pile");
    // Some labels must give way, but dropping them all would pass the overlap check too, hence the
    // lower bound.
    EXPECT_LT(piled.labels.size(), 10u);
    EXPECT_GE(piled.labels.size(), 1u);

    std::mt19937 random(7);
    std::uniform_real_distribution<double> decade(-3.0, 2.0);
    for (int run = 0; run < 40; ++run) {
        std::vector<ScatterPoint> points;
        for (int i = 0; i < 30; ++i) {
            // x spreads over 0.001 to 100 and y over 1e-7 to 0.01, with labels of 3 to 14
            // characters, 21 to 98 pixels wide.
            points.push_back(Point(std::string(static_cast<std::size_t>(3 + i % 12), 'n'),
                                   std::pow(10.0, decade(random)), std::pow(10.0, decade(random) - 4.0), i < 10));
        }
        for (const auto& [w, h] : {std::pair{800, 500}, std::pair{640, 220}, std::pair{1600, 900}}) {
            ExpectNoOverlaps(Layout(Data(points), w, h), "run " + std::to_string(run));
        }
    }
}

TEST(ScatterLayout, TheLowestReferenceLabelStaysClearOfTheAxisLabels)
{
    // Lines of 0.001 and 0.01 leave the box at its bottom right, beside the
    // "100" of the x axis.
    const ScatterData data = Data({Point("a", 0.37, 0.0005), Point("b", 52.0, 0.00002)});
    const ScatterPicture picture = Layout(data, 700, 400);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(picture.referenceLabels.empty());
    ExpectNoOverlaps(picture, "reference");
    for (const ScatterText& reference : picture.referenceLabels) {
        EXPECT_LE(reference.y + reference.height, picture.box.Bottom());
    }
}

TEST(ScatterLayout, TheVerticalTitleStaysInsideALowPage)
{
    const ScatterData data = Data({Point("a", 1.0, 0.001)});
    for (const int height : {500, 220, 120}) {
        const ScatterPicture picture = Layout(data, 640, height);
        const double width = Measure(ScatterFont::Title, picture.yTitle).width;
        // The title runs upwards from its base, so the base is its lowest point and base minus
        // width its highest. Both keep 4 pixels from the page's edges, which leaves 212 of 220, or
        // 30 characters at most.
        EXPECT_LE(picture.yTitleBaseY, height - 4) << height;
        EXPECT_GE(picture.yTitleBaseY - width, 4) << height;
        if (height == 500) {
            EXPECT_EQ(picture.yTitle, kScatterYTitle);
            EXPECT_DOUBLE_EQ(picture.yTitleBaseY, picture.box.top + (width + picture.box.height) * 0.5);
        } else {
            EXPECT_EQ(picture.yTitle.substr(picture.yTitle.size() - 3), "...") << height;
        }
    }
}

TEST(ScatterLayout, TheBubbleOnTopIsTheOneUnderThePointer)
{
    // The sizes are 0.02 and 0.0198, so the two bubbles nearly coincide and the later one covers
    // the middle of the first.
    const ScatterData data = Data({Point("big", 2.0, 0.01), Point("small", 2.0, 0.0099)});
    const ScatterPicture picture = Layout(data, 800, 500);
    const ScatterBubble& small = picture.bubbles[1];
    EXPECT_EQ(ScatterBubbleAt(picture, small.cx, small.cy), 1);
    const ScatterBubble& big = picture.bubbles[0];
    // One pixel inside the big bubble's top rim is already outside the small one, which sits lower
    // and has a smaller radius.
    EXPECT_EQ(ScatterBubbleAt(picture, big.cx, big.cy - big.r + 1), 0);
    EXPECT_EQ(ScatterBubbleAt(picture, 1, 1), -1);
    EXPECT_EQ(ScatterCardLines(data.points[0]),
              (std::vector<std::string>{"big", "2.00 updates per tick", "1% of the base tick budget per update",
                                        "2.00% of tick budget"}));
}

}  // namespace

}  // namespace Orvanta
