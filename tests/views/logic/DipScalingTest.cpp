/*
 * Checks that a length times its scale factor becomes whole pixels by adding a half and
 * truncating: 12 at 1.25 is 15, plus a half 15.5, hence 15.
 */
#include "views/logic/DipScaling.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(DipScaling, RoundsHalfUpThenTruncates)
{
    struct Case {
        int dip;
        double factor;
        int pixels;
    };
    const Case cases[] = {
        {16, 1.5, 24},  // 24.5 truncated
        {1, 1.5, 2},   {16, 1.0, 16}, {1, 1.0, 1}, {12, 1.25, 15}, {0, 2.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleDipLength(c.dip, c.factor), c.pixels) << c.dip << " at " << c.factor;
    }
}

}  // namespace

}  // namespace Orvanta
