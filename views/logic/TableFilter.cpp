#include "views/logic/TableFilter.h"

#include <cstdint>
#include <cwctype>

namespace {

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when the
// bytes there are not a valid sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& out)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // Reject overlong forms, surrogates and values past the last code point.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    out = value;
    return length;
}

void AppendUtf8(std::string& out, char32_t value)
{
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0u | (value >> 6)));
        out.push_back(static_cast<char>(0x80u | (value & 0x3Fu)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0u | (value >> 12)));
        out.push_back(static_cast<char>(0x80u | ((value >> 6) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | (value & 0x3Fu)));
    } else {
        out.push_back(static_cast<char>(0xF0u | (value >> 18)));
        out.push_back(static_cast<char>(0x80u | ((value >> 12) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | ((value >> 6) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | (value & 0x3Fu)));
    }
}

char32_t LowerCase(char32_t value)
{
    // A character that a wide unit can't hold (outside the basic plane where
    // wide units are 16 bits) stays as it is, as its UTF-16 units would.
    if (value > static_cast<char32_t>(WCHAR_MAX)) {
        return value;
    }
    const std::wint_t lowered = std::towlower(static_cast<std::wint_t>(value));
    const auto result = static_cast<char32_t>(lowered);
    // A mapping into the surrogate range or past the last code point can't be
    // written as UTF-8; keep the character then.
    if (result > 0x10FFFF || (result >= 0xD800 && result <= 0xDFFF)) {
        return value;
    }
    return result;
}

}  // namespace

LowerCaser::LowerCaser()
{
    for (char32_t c = 0; c < 128; ++c) {
        ascii[c] = LowerCase(c);
    }
}

void LowerCaser::Append(std::string& out, std::string_view utf8) const
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            const char32_t lowered = ascii[lead];
            if (lowered < 0x80) {
                out.push_back(static_cast<char>(lowered));
            } else {
                AppendUtf8(out, lowered);
            }
            ++pos;
            continue;
        }
        char32_t value = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, value);
        if (length == 0) {
            out.push_back(utf8[pos]);
            ++pos;
            continue;
        }
        AppendUtf8(out, LowerCase(value));
        pos += length;
    }
}

std::string LowerCaseText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    LowerCaser().Append(out, utf8);
    return out;
}

std::string TableSearchText(const ClassifierStats& row)
{
    const LowerCaser lower;
    std::string text;
    lower.Append(text, row.classifier.ToString());
    text.push_back(' ');
    lower.Append(text, ClassifierDisplayName(row));
    return text;
}
