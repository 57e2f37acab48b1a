/*
 * Checks that file names held as UTF-8 turn into the system's own path type and back without loss.
 * On Windows, where paths are UTF-16, the conversions between UTF-8 and wide text are tested as
 * well.
 */
#include "platform/FilePath.h"

#if defined(_WIN32)
#include "platform/WideText.h"
#endif

#include <gtest/gtest.h>

#include <string>

namespace Orvanta {

namespace {

// A name in several scripts and one outside the Basic Multilingual Plane
// reaches the system's calls whole and comes back the same.
TEST(FilePathTest, AUtf8NameSurvivesTheRoundTrip)
{
    const std::string name = "caf\xC3\xA9 \xD0\xB4\xD0\xB0 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x9F.csv";
    const std::filesystem::path path = PathFromUtf8("reports/" + name);
    EXPECT_EQ(Utf8FromPath(path.filename()), name);
    EXPECT_EQ(Utf8FromPath(path), "reports/" + name);
#if defined(_WIN32)
    EXPECT_EQ(path.filename().native(), L"caf\u00E9 \u0434\u0430 \u65E5\u672C \U0001F41F.csv");
#endif
}

#if defined(_WIN32)
TEST(WideTextTest, ConvertsBothWaysAndReplacesWhatIsNoText)
{
    // The explicit length of 10 keeps the zero in the middle; without it the string would end
    // after "nul".
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F", L"\u00E9\u20AC\U0001F41F"},
        {std::string("nul\0inside", 10), std::wstring(L"nul\0inside", 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.utf8;
    }
    // Neither a lone byte nor half a surrogate pair is text: each becomes U+FFFD, which is EF BF
    // BD in UTF-8.
    EXPECT_EQ(WideFromUtf8("caf\xE9"), L"caf\uFFFD");
    EXPECT_EQ(Utf8FromWide(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
}
#endif

}  // namespace

}  // namespace Orvanta
