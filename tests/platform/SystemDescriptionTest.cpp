// What the program says it runs on: the system, and Wine when the Windows
// build runs under it (the Windows configuration's tests always do; the build
// passes the version that `wine --version` gave).

#include "platform/SystemDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvanta {

TEST(SystemDescription, NamesTheSystemAndWhetherWineRunsIt)
{
    const std::string system = OperatingSystemDescription();
    const std::optional<WineDescription> wine = DetectWine();
#ifdef _WIN32
    EXPECT_THAT(system, ::testing::StartsWith("Windows "));
    EXPECT_THAT(system, ::testing::HasSubstr(" build "));
    EXPECT_THAT(system, ::testing::EndsWith("(x86-64)"));
#ifdef ORVANTA_EXPECTED_WINE_VERSION
    ASSERT_TRUE(wine.has_value());
    EXPECT_EQ(wine->version, ORVANTA_EXPECTED_WINE_VERSION);
    EXPECT_THAT(wine->hostSystem, ::testing::StartsWith("Linux "));
    EXPECT_EQ(WineSummary(), "Wine " + wine->version + " on " + wine->hostSystem);
#endif
#else
    EXPECT_THAT(system, ::testing::MatchesRegex("[^ ]+ [^ ]+ \\(.+\\)"));
    EXPECT_FALSE(wine.has_value());
    EXPECT_EQ(WineSummary(), "not under Wine");
#endif
}

}  // namespace Orvanta
