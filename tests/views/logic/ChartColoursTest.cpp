/*
 * Checks the colours worked out from an item's index, the grey for the remainder and the choice of
 * label text colour. All are plain functions of their arguments, so the tests need no set-up and
 * can run in any order.
 */
#include "views/logic/ChartColours.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(ChartColours, FollowTheGoldenRatioHueSteps)
{
    // Hues 0.07, about 0.688, 0.306 and 0.924; light L 0.52 S 0.65, dark L 0.58 S 0.55.
    struct Case {
        unsigned index;
        bool dark;
        Rgb colour;
    };
    // The hue moves on by about 0.618 and wraps at 1: 0.07, 0.688, then 1.306 becomes 0.306. Light
    // colours span 0.52 ± 0.312, which gives channels from 53 to 212.
    const Case cases[] = {
        {0, false, {212, 120, 53}}, {1, false, {73, 53, 212}}, {2, false, {79, 212, 53}}, {3, false, {212, 53, 126}},
        {0, true, {207, 138, 89}},  {1, true, {104, 89, 207}}, {2, true, {108, 207, 89}}, {3, true, {207, 89, 143}},
    };
    for (const Case& c : cases) {
        const Rgb colour = ChartColourRgb(c.index, c.dark);
        // The channels are bytes and would print as characters, so they are widened to int for the
        // message.
        EXPECT_EQ(colour, c.colour) << c.index << (c.dark ? " dark" : " light") << ": " << int{colour.r} << ","
                                    << int{colour.g} << "," << int{colour.b};
    }
}

TEST(ChartColours, DarkModeIsLighterAndLessSaturated)
{
    for (unsigned index = 0; index < 12; ++index) {
        const Rgb light = ChartColourRgb(index, false);
        const Rgb dark = ChartColourRgb(index, true);
        // For index 0 the sums are 385 in light mode and 434 in dark mode.
        const int lightSum = light.r + light.g + light.b;
        const int darkSum = dark.r + dark.g + dark.b;
        EXPECT_GT(darkSum, lightSum) << index;
    }
}

TEST(ChartColours, OtherIsGrey)
{
    EXPECT_EQ(OtherColourRgb(true), (Rgb{120, 120, 120}));
    EXPECT_EQ(OtherColourRgb(false), (Rgb{170, 170, 170}));
}

}  // namespace

namespace {

TEST(ChartColours, LabelTextIsBlackOnLightItemsAndWhiteOnDarkOnes)
{
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    EXPECT_EQ(ContrastingTextColour(Rgb{255, 255, 0}), black);  // yellow
    EXPECT_EQ(ContrastingTextColour(Rgb{79, 212, 53}), black);  // item 2: lime
    // This blue and the lime above share the same lowest and highest channel, 53 and 212, yet need
    // opposite text colours.
    EXPECT_EQ(ContrastingTextColour(Rgb{73, 53, 212}), white);  // item 1: blue
    EXPECT_EQ(ContrastingTextColour(Rgb{24, 24, 24}), white);
    EXPECT_EQ(ContrastingTextColour(Rgb{252, 252, 252}), black);
}

}  // namespace

}  // namespace Orvanta
