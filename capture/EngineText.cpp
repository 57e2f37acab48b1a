#include "capture/EngineText.h"

#include "common/Utf8.h"

#include <array>
#include <cstdint>

namespace Orvanta {

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where the code page defines no character.
constexpr std::array<char32_t, 32> kWindows1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendHex(std::string& out, const char* prefix, std::uint32_t value, int digits)
{
    constexpr const char* kHex = "0123456789ABCDEF";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xFu];
    }
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// One character of the message: shown as it is, or as its escape.
void AppendShown(std::string& out, char32_t c)
{
    if (c == '\n' || c == '\t') {
        out += static_cast<char>(c);
    } else if (c <= 0x7F && IsControl(c)) {
        AppendHex(out, "\\x", c, 2);
    } else if (IsControl(c)) {
        AppendHex(out, "\\u", c, 4);
    } else {
        AppendUtf8(out, c);
    }
}

}  // namespace

std::string EngineTextForMessage(std::string_view bytes)
{
    const bool utf8 = IsWellFormedUtf8(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    while (!bytes.empty()) {
        if (bytes.size() >= 2 && bytes[0] == '\r' && bytes[1] == '\n') {
            bytes.remove_prefix(1);
            continue;
        }
        char32_t c = static_cast<unsigned char>(bytes[0]);
        std::size_t length = 1;
        if (utf8) {
            length = DecodeUtf8(bytes, c);
        } else if (c >= 0x80 && c <= 0x9F) {
            const char32_t mapped = kWindows1252High[c - 0x80];
            if (mapped == 0) {
                // A byte the code page leaves undefined.
                AppendHex(out, "\\x", c, 2);
                bytes.remove_prefix(1);
                continue;
            }
            c = mapped;
        }
        AppendShown(out, c);
        bytes.remove_prefix(length);
    }
    return out;
}

}  // namespace Orvanta
