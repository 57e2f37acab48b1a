#include "views/logic/TableText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace Orvanta {

namespace {

struct FoldRun {
    char32_t first;
    char32_t last;
    std::int32_t offset;
    std::uint32_t step;  // 1: every code point of the run folds; 2: every second one
};

constexpr FoldRun foldRuns[] = {
#include "views/logic/TableCaseFoldRanges.inc"
};

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when the
// bytes there are not a well-formed sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& out)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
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

char32_t FoldByRuns(char32_t codePoint)
{
    const auto* end = std::end(foldRuns);
    const auto* run = std::upper_bound(std::begin(foldRuns), end, codePoint,
                                       [](char32_t c, const FoldRun& r) { return c < r.first; });
    if (run == std::begin(foldRuns)) {
        return codePoint;
    }
    --run;
    if (codePoint > run->last || (codePoint - run->first) % run->step != 0) {
        return codePoint;
    }
    return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + run->offset);
}

// The foldings of the first 256 code points (ASCII and Latin-1), looked up
// without a search: almost every name is in this range.
const std::array<char32_t, 256>& LatinFolds()
{
    static const std::array<char32_t, 256> folds = [] {
        std::array<char32_t, 256> table{};
        for (char32_t c = 0; c < 256; ++c) {
            table[c] = FoldByRuns(c);
        }
        return table;
    }();
    return folds;
}

bool IsAscii(std::string_view bytes)
{
    unsigned char any = 0;
    for (const char c : bytes) {
        any |= static_cast<unsigned char>(c);
    }
    return any < 0x80;
}

}  // namespace

char32_t FoldCase(char32_t codePoint)
{
    return codePoint < 256 ? LatinFolds()[codePoint] : FoldByRuns(codePoint);
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t ignored = 0;
        const std::size_t length = DecodeUtf8(bytes, pos, ignored);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

void AppendShownText(std::string& out, std::string_view bytes)
{
    if (IsAscii(bytes) || IsValidUtf8(bytes)) {
        out.append(bytes);
        return;
    }
    for (const char c : bytes) {
        AppendUtf8(out, static_cast<unsigned char>(c));
    }
}

void AppendFoldedText(std::string& out, std::string_view bytes)
{
    const std::array<char32_t, 256>& latin = LatinFolds();
    if (IsAscii(bytes)) {
        // ASCII folds within ASCII.
        for (const char c : bytes) {
            out.push_back(static_cast<char>(latin[static_cast<unsigned char>(c)]));
        }
        return;
    }
    if (!IsValidUtf8(bytes)) {
        for (const char c : bytes) {
            AppendUtf8(out, latin[static_cast<unsigned char>(c)]);
        }
        return;
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t value = 0;
        pos += DecodeUtf8(bytes, pos, value);
        AppendUtf8(out, FoldCase(value));
    }
}

std::string FoldedText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    AppendFoldedText(out, bytes);
    return out;
}

}  // namespace Orvanta
