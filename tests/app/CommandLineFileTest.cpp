/*
 * Checks how the words of a command line become either a UTF-8 file name to open or a message
 * saying why the file can't be opened. The cases give ResolveCommandLineFile the raw words, the
 * toolkit's reading of the file word and the reading itself as a function. Two small functions
 * play the toolkit, so the results don't depend on the locale of the machine. KeepRawCommandLine
 * and RawCommandLine, which store the words and hand them back, are tested as a pair.
 */
#include "app/CommandLineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvanta {

namespace {

const std::string latin1 = "caf\xE9.csv";
const std::string utf8 = "caf\xC3\xA9.csv";

// A toolkit in a UTF-8 system, which drops every word that isn't UTF-8, and
// one in the C locale, which reads each byte as a character of its own.
std::optional<std::string> Utf8System(const std::string& word)
{
    // Looking for the byte E9 is enough for the names used here: latin1 holds it and utf8 doesn't.
    // It is no general test for UTF-8.
    return word.find('\xE9') == std::string::npos ? std::optional<std::string>(word) : std::nullopt;
}
std::optional<std::string> CLocale(const std::string& word)
{
    std::string read;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            read += c;
        } else {
            // The two-byte UTF-8 form of U+0080 to U+00FF. E9 becomes C3 A9, so latin1 read this
            // way equals utf8, while utf8 itself turns into C3 83 C2 A9, a name that must not be
            // opened.
            read += static_cast<char>(0xC0 | (byte >> 6));
            read += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return read;
}

TEST(CommandLineFile, AUtf8NameOpensAsItIsAndAnotherSaysWhyNot)
{
    const struct {
        const char* name;
        std::vector<std::string> words;
        ToolkitReading toolkit;
        std::string open;
        bool message;
    } cases[] = {
        {"plain name", {"--verbose", "report.csv"}, Utf8System, "report.csv", false},
        {"UTF-8 in a UTF-8 system", {utf8}, Utf8System, utf8, false},
        {"UTF-8 in the C locale", {utf8}, CLocale, utf8, false},
        {"Latin-1 in a UTF-8 system", {"--verbose", latin1}, Utf8System, "", true},
        {"Latin-1 in the C locale", {latin1}, CLocale, *CLocale(latin1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> toolkitFile;
        for (const std::string& word : c.words) {
            if (word.front() != '-') {
                // The last word that isn't an option wins; it stays empty when the toolkit drops
                // the word.
                toolkitFile = c.toolkit(word);
            }
        }
        const std::optional<CommandLineFileName> resolved = ResolveCommandLineFile(c.words, toolkitFile, c.toolkit);
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(resolved->openAsUtf8, c.open);
        EXPECT_EQ(resolved->message.empty(), !c.message) << resolved->message;
    }
    const std::optional<CommandLineFileName> refused = ResolveCommandLineFile({latin1}, std::nullopt, Utf8System);
    ASSERT_TRUE(refused.has_value());
    // EF BF BD is U+FFFD, shown in place of the byte that isn't UTF-8, so the message itself is
    // valid text.
    EXPECT_EQ(refused->message, "Couldn't open \"caf\xEF\xBF\xBD.csv\" from the command line.\n\nThe file's name "
                                "isn't UTF-8 text, which is how Orvanta names files on this system. Rename the "
                                "file and open it again.");

    // Without a file word there is no result at all, which differs from a result that carries a
    // message.
    EXPECT_FALSE(ResolveCommandLineFile({"--verbose"}, std::nullopt, Utf8System).has_value());
    // Windows gives no raw words: the toolkit's own reading stands.
    EXPECT_EQ(ResolveCommandLineFile({}, utf8, Utf8System)->openAsUtf8, utf8);
}

TEST(CommandLineFile, TheWordsAreKeptAsTheSystemGaveThem)
{
    const char* argv[] = {"orvanta", "caf\xE9.csv", "--verbose", nullptr};
    KeepRawCommandLine(3, argv);
    // The program's own name, argv[0], is left out.
    EXPECT_EQ(RawCommandLine(), (std::vector<std::string>{"caf\xE9.csv", "--verbose"}));
}

}  // namespace

}  // namespace Orvanta
