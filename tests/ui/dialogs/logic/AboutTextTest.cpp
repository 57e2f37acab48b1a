#include "ui/dialogs/logic/AboutText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AboutTextTest, LinesNameTheProductAndTheBuildsVersion)
{
    EXPECT_EQ(AboutText::ProductName(), "Orvanta");
    EXPECT_EQ(AboutText::VersionLine(), std::string("Version ") + ORVANTA_EXPECTED_VERSION);
    EXPECT_EQ(AboutText::WebAddress().substr(0, 8), "https://");
}

}  // namespace
