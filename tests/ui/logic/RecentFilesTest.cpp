#include "ui/logic/RecentFiles.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(RecentFiles, NewestFirstTenAtMostEachOnce)
{
    RecentFiles list;
    for (int i = 1; i <= 12; ++i) {
        list.Add("/reports/" + std::to_string(i) + ".csv");
    }
    ASSERT_EQ(list.Paths().size(), 10u);
    EXPECT_EQ(list.Paths().front(), "/reports/12.csv");
    EXPECT_EQ(list.Paths().back(), "/reports/3.csv");

    list.Add("/reports/5.csv");
    EXPECT_EQ(list.Paths().front(), "/reports/5.csv");
    EXPECT_EQ(list.Paths().size(), 10u);

    EXPECT_TRUE(list.Remove("/reports/5.csv"));
    EXPECT_FALSE(list.Remove("/reports/5.csv"));
    EXPECT_EQ(list.Paths().front(), "/reports/12.csv");

    list.Add("/bad\nname.csv");  // can't be stored one per line
    list.Add("");
    EXPECT_EQ(list.Paths().size(), 9u);
}

TEST(RecentFiles, SettingTextRoundTripsAndToleratesDamage)
{
    RecentFiles list;
    list.Add("/b/second caf\xC3\xA9.csv");
    list.Add("/a/first & more.csv");
    EXPECT_EQ(list.ToSetting(), "/a/first & more.csv\n/b/second caf\xC3\xA9.csv");
    EXPECT_EQ(RecentFiles::FromSetting(list.ToSetting()).Paths(), list.Paths());

    const RecentFiles damaged = RecentFiles::FromSetting("\n/x.csv\r\n/x.csv\n\n/y.csv\n");
    EXPECT_EQ(damaged.Paths(), (std::vector<std::string>{"/x.csv", "/y.csv"}));

    std::string many;
    for (int i = 0; i < 30; ++i) {
        many += "/" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(RecentFiles::FromSetting(many).Paths().size(), 10u);
    EXPECT_TRUE(RecentFiles::FromSetting("").Empty());
}

TEST(RecentFiles, MenuLabels)
{
    EXPECT_EQ(RecentFileMenuLabel(0, "/a & b.csv"), "&1 /a && b.csv");
    EXPECT_EQ(RecentFileMenuLabel(9, "/c.csv"), "1&0 /c.csv");
}

}  // namespace

}  // namespace Orvanta
