/*
 * Turns bytes received from the engine into UTF-8 text that a message can show. The encoding is
 * chosen once for the whole input; the loop then takes one character at a time off the front,
 * decodes it and hands it to AppendShown, which writes it as itself or as an escape.
 */
#include "capture/EngineText.h"

#include "common/Utf8.h"

#include <array>
#include <cstdint>

namespace Orvanta {

namespace {

// Writes the highest hex digit first: with 4 digits the shifts are 12, 8, 4 and 0, so 0x85 comes
// out as 0085. Bits above the digits asked for are dropped.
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
        // Only the CR is dropped here; the LF is taken on the next round. A CR without an LF goes
        // on and comes out as \x0D.
        if (bytes.size() >= 2 && bytes[0] == '\r' && bytes[1] == '\n') {
            bytes.remove_prefix(1);
            continue;
        }
        char32_t c = static_cast<unsigned char>(bytes[0]);
        std::size_t length = 1;
        if (utf8) {
            length = DecodeUtf8(bytes, c);
        } else if (IsUndefinedInWindows1252(static_cast<unsigned char>(bytes[0]))) {
            AppendHex(out, "\\x", c, 2);
            bytes.remove_prefix(1);
            continue;
        } else {
            c = Windows1252CodePoint(static_cast<unsigned char>(bytes[0]));
        }
        AppendShown(out, c);
        bytes.remove_prefix(length);
    }
    return out;
}

}  // namespace Orvanta
