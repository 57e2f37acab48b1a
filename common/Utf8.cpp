/*
 * Converts between UTF-8 bytes and code points, one character at a time, and reads Windows-1252
 * bytes as code points. IsWellFormedUtf8 walks a text with DecodeUtf8, whose result of 0 means
 * malformed or empty. AppendWindows1252AsUtf8 looks up each byte and passes the code point to
 * AppendUtf8. Nothing here keeps state between calls.
 */
#include "common/Utf8.h"

#include <array>

namespace Orvanta {

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where the code page defines no character.
constexpr std::array<char32_t, 32> kWindows1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// The lead byte gives the length and the top bits, and each following byte adds six more. E2 82 AC
// starts with 2, becomes 0x82, then 0x20AC, the euro sign. codePoint may already be changed when 0
// is returned, so it counts only with a length above 0.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint)
{
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only start overlong forms, and leads above F4
    // because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone can't rule these out: E0 80 80 decodes to 0, below the minimum of 0x800;
    // ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    char32_t codePoint = 0;
    // Ends because each pass removes at least one byte; a sequence cut off at the end counts as
    // malformed.
    while (!bytes.empty()) {
        const std::size_t length = DecodeUtf8(bytes, codePoint);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

// The caller answers for the value: a surrogate would be written as three bytes that DecodeUtf8
// refuses.
void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

char32_t Windows1252CodePoint(unsigned char byte)
{
    if (byte < 0x80 || byte > 0x9F) {
        return byte;
    }
    // 0 marks a gap in the table, so 0x80 gives 0x20AC while 0x81 stays 0x81.
    const char32_t mapped = kWindows1252High[byte - 0x80u];
    return mapped != 0 ? mapped : byte;
}

bool IsUndefinedInWindows1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F && kWindows1252High[byte - 0x80u] == 0;
}

void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(c)));
    }
}

}  // namespace Orvanta
