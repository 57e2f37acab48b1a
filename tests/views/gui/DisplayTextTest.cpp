#include "views/DisplayText.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(DisplayText, Utf8AsItIsAndEightBitNamesAsWindows1252)
{
    const struct {
        std::string bytes;
        wxString shown;
    } cases[] = {
        {"", wxString()},
        {"Norn", "Norn"},
        {"P\xc3\xa9tanque", wxString::FromUTF8("P\xc3\xa9tanque")},
        // A name the game wrote in an 8-bit code page.
        {"P\xe9tanque", wxString(L"P\u00e9tanque")},
        {"12.5%  2 15 1000  Caf\xe9", wxString(L"12.5%  2 15 1000  Caf\u00e9")},
        // The code page's own characters between 0x80 and 0x9F; a byte it
        // leaves undefined stays the control character Windows makes of it.
        {"Ettin\x92s egg \x80 \x96 \x8a", wxString(L"Ettin\u2019s egg \u20ac \u2013 \u0160")},
        {"a\x81", wxString(L"a\u0081")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText(c.bytes), c.shown) << c.bytes;
    }
}

}  // namespace

}  // namespace Orvanta
