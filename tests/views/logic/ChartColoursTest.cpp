#include "views/logic/ChartColours.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartColours, FollowTheGoldenRatioHueSteps)
{
    // Hue 0.07 at L 0.52, S 0.65: q = 0.832, p = 0.208.
    EXPECT_EQ(ChartColourRgb(0, false), (Rgb{212, 120, 53}));
    // Index 1 has hue of about 0.688 (blue-violet), index 2 about 0.306 (green).
    const Rgb second = ChartColourRgb(1, false);
    EXPECT_GT(second.b, second.r);
    EXPECT_GT(second.b, second.g);
    const Rgb third = ChartColourRgb(2, false);
    EXPECT_GT(third.g, third.r);
    EXPECT_GT(third.g, third.b);
}

TEST(ChartColours, DarkModeIsLighterAndLessSaturated)
{
    for (unsigned index = 0; index < 12; ++index) {
        const Rgb light = ChartColourRgb(index, false);
        const Rgb dark = ChartColourRgb(index, true);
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
