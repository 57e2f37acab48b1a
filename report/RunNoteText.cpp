/*
 * Turns a note into a single line and back. Encoding escapes '%' itself, so decoding an encoded
 * note gives the same bytes again.
 */
#include "report/RunNoteText.h"

#include <cstddef>

namespace Orvanta {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string EncodeNoteText(std::string_view note)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(note.size() + 8);
    for (std::size_t i = 0; i < note.size(); ++i) {
        // Unsigned, because a negative char would pass the test below 0x20 and UTF-8 bytes would
        // be escaped.
        const auto byte = static_cast<unsigned char>(note[i]);
        // Only the outermost blank needs escaping, since trimming stops at its '%': "  a" becomes
        // "%20 a".
        const bool atEnd = i == 0 || i + 1 == note.size();
        if (byte < 0x20 || byte == 0x7F || byte == '%' || byte == ',' || byte == '"' || (byte == ' ' && atEnd)) {
            line += '%';
            line += digits[byte >> 4];
            line += digits[byte & 0x0F];
        } else {
            line += static_cast<char>(byte);
        }
    }
    return line;
}

std::string DecodeNoteText(std::string_view line)
{
    std::string note;
    note.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '%' && i + 2 < line.size() && HexValue(line[i + 1]) >= 0 && HexValue(line[i + 2]) >= 0) {
            note += static_cast<char>(HexValue(line[i + 1]) * 16 + HexValue(line[i + 2]));
            // Skips both digits, so decoded text isn't read again: "%2541" gives "%41", not "A".
            i += 2;
        } else {
            note += line[i];
        }
    }
    return note;
}

}  // namespace Orvanta
