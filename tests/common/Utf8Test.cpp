/*
 * Checks the UTF-8 decoder, the encoder and the Windows-1252 conversion against fixed byte
 * sequences and against each other. DecodeUtf8 returns the length of the sequence at the start of
 * the text, or 0 when it isn't well-formed, and hands the character back through its second
 * argument. The round trip relies on that length to show that the encoder wrote one whole sequence
 * and nothing more.
 */
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Orvanta;

TEST(Utf8, DecodesOnlyWellFormedSequences)
{
    struct Case {
        std::string bytes;
        std::size_t length;  // 0: not a well-formed sequence
        char32_t codePoint;
    };
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9x", 2, 0xE9},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"", 0, 0},
        {"\xE9", 0, 0},              // a Latin-1 byte
        {"\xC3", 0, 0},              // cut short
        {"\xC3(", 0, 0},             // no continuation byte
        {"\xC0\xAF", 0, 0},          // overlong
        {"\xE0\x80\xAF", 0, 0},      // overlong
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\x80", 0, 0},              // a continuation byte alone
    };
    for (const Case& c : cases) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(c.bytes, codePoint);
        EXPECT_EQ(length, c.length) << c.bytes;
        // The code point is compared only after a success; what a failed decode leaves in it is
        // not laid down here.
        if (length != 0) {
            EXPECT_EQ(codePoint, c.codePoint) << c.bytes;
        }
    }
    EXPECT_TRUE(IsWellFormedUtf8(""));
    EXPECT_TRUE(IsWellFormedUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_FALSE(IsWellFormedUtf8("caf\xE9"));
    EXPECT_FALSE(IsWellFormedUtf8("ok\xED\xA0\x80"));
}

TEST(Utf8, EncodesWhatItDecodes)
{
    // The values on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x7FF
    // two and 0x800 three, 0xFFFF three and 0x10000 four. U+0000 must decode with length 1, not
    // the 0 that means failure.
    for (const char32_t codePoint : {U'\0', U'A', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                                     char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        AppendUtf8(text, codePoint);
        char32_t decoded = 0;
        ASSERT_EQ(DecodeUtf8(text, decoded), text.size()) << static_cast<unsigned>(codePoint);
        EXPECT_EQ(decoded, codePoint);
    }
}

TEST(Utf8, Windows1252HasItsOwnCharactersBetween0x80And0x9F)
{
    EXPECT_EQ(Windows1252CodePoint('A'), U'A');
    EXPECT_EQ(Windows1252CodePoint(0x80), 0x20AC);  // euro sign
    EXPECT_EQ(Windows1252CodePoint(0x92), 0x2019);  // right single quotation mark
    EXPECT_EQ(Windows1252CodePoint(0x9F), 0x0178);  // Y with diaeresis
    EXPECT_EQ(Windows1252CodePoint(0xA0), 0x00A0);  // Latin-1 from here on
    EXPECT_EQ(Windows1252CodePoint(0xFF), 0x00FF);
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        EXPECT_EQ(IsUndefinedInWindows1252(static_cast<unsigned char>(byte)), undefined) << byte;
        // An undefined byte maps to its own value, and the other 27 in this range must map
        // elsewhere: 0x81 stays 0x81, while 0x80 becomes 0x20AC.
        EXPECT_EQ(Windows1252CodePoint(static_cast<unsigned char>(byte)) == byte, undefined) << byte;
    }
    std::string text;
    AppendWindows1252AsUtf8(text, "caf\xe9 \x80");
    EXPECT_EQ(text, "caf\xc3\xa9 \xe2\x82\xac");
}

}  // namespace
