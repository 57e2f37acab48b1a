/*
 * Cuts report text into lines and looks for commas from its end, without copying any of it. The
 * line reader keeps its position between calls, so each call goes on where the last one stopped.
 * Searching backwards lets a caller split off trailing fields even when the text before them holds
 * commas of its own.
 */
#include "report/ReportText.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Orvanta {

namespace ReportText {

bool OnlySpaceFrom(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!IsSpace(text[i])) {
            return false;
        }
    }
    return true;
}

bool LineReader::Next(std::string_view& line)
{
    if (pos >= text.size()) {
        return false;
    }
    lineStart = pos;
    const std::size_t feed = text.find('\n', pos);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    // With "a\r\nb" the first call gives "a" and moves pos to 3; the second gives "b" with ended
    // false.
    line = text.substr(pos, end - pos);
    ended = feed != std::string_view::npos;
    pos = ended ? feed + 1 : text.size();
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ++number;
    return true;
}

std::int32_t ClampLineNumber(std::int64_t number)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number > largest ? largest : number);
}

std::size_t FindLastCommas(std::string_view text, std::size_t* positions, std::size_t wanted)
{
    const char* const begin = text.data();
    const char* p = begin + text.size();
    std::size_t found = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time from the end: a byte equal to the comma becomes
        // zero after the exclusive or, and each zero byte gets its top bit set.
        constexpr std::uint64_t commas = 0x2C2C2C2C2C2C2C2CULL;
        constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
        while (found < wanted && p - begin >= 8) {
            p -= 8;
            std::uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t x = word ^ commas;
            // Masking to seven bits before adding keeps a carry from reaching the next byte, so no
            // byte is marked falsely.
            std::uint64_t marks = ~(((x & low7) + low7) | x | low7);
            while (marks != 0 && found < wanted) {
                // In little-endian order the highest byte is the latest in the text. A comma in
                // byte 5 marks bit 47: 16 leading zeros, (63 - 16) / 8 = 5.
                const int byte = (63 - std::countl_zero(marks)) / 8;  // the highest marked byte
                positions[found++] = static_cast<std::size_t>(p - begin) + static_cast<std::size_t>(byte);
                marks &= ~(std::uint64_t{0xFF} << (8 * byte));
            }
        }
    }
    // Takes the fewer than eight bytes left at the front, or the whole text on other byte orders.
    while (found < wanted && p > begin) {
        --p;
        if (*p == ',') {
            positions[found++] = static_cast<std::size_t>(p - begin);
        }
    }
    return found;
}

}  // namespace ReportText

}  // namespace Orvanta
