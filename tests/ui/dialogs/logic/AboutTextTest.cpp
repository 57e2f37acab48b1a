#include "ui/dialogs/logic/AboutText.h"

#include "common/AppIdentity.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvanta {

namespace {

TEST(AboutTextTest, LinesNameTheProductAndTheBuildsVersion)
{
    EXPECT_EQ(AboutText::ProductName(), "Orvanta");
    EXPECT_EQ(AboutText::VersionLine(), std::string("Version ") + ORVANTA_EXPECTED_VERSION);
    // The maker's address is on the maker's domain, the vendor name that also
    // names the legacy settings key.
    EXPECT_EQ(AboutText::WebAddress(), std::string("https://") + ORVANTA_VENDOR_NAME);
}

}  // namespace

}  // namespace Orvanta
