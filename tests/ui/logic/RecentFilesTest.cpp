/*
 * Checks that labels count from one and double a path's ampersands: index 9 gives "1&0".
 */
#include "ui/logic/RecentFiles.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(RecentFiles, MenuLabels)
{
    EXPECT_EQ(RecentFileMenuLabel(0, "/a & b.csv"), "&1 /a && b.csv");
    EXPECT_EQ(RecentFileMenuLabel(9, "/c.csv"), "1&0 /c.csv");
}

}  // namespace

}  // namespace Orvanta
