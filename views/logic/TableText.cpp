/*
 * Turns report bytes into the UTF-8 text a user sees and into its case-folded form for comparing.
 * Both paths choose the encoding the same way, so a folded text always matches what is shown:
 * valid UTF-8 is taken as it is, anything else byte by byte as Windows-1252. Folding looks up code
 * points below 256 in a table built once from the runs, and searches the runs for the rest.
 */
#include "views/logic/TableText.h"

#include "common/Utf8.h"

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

char32_t FoldByRuns(char32_t codePoint)
{
    const auto* end = std::end(foldRuns);
    // The search finds the first run that starts after the code point, so the run before it is the
    // only one that can hold it. This needs foldRuns sorted by first, without overlaps.
    const auto* run = std::upper_bound(std::begin(foldRuns), end, codePoint,
                                       [](char32_t c, const FoldRun& r) { return c < r.first; });
    if (run == std::begin(foldRuns)) {
        return codePoint;
    }
    --run;
    // With first 0x100 and step 2, 0x102 is 2 past the start and folds, while 0x103 leaves a
    // remainder of 1 and stays.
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
    // OR-ing all bytes keeps the top bit if one of them had it; empty text counts as ASCII.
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

void AppendShownText(std::string& out, std::string_view bytes)
{
    if (IsAscii(bytes) || IsWellFormedUtf8(bytes)) {
        out.append(bytes);
        return;
    }
    AppendWindows1252AsUtf8(out, bytes);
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
    if (!IsWellFormedUtf8(bytes)) {
        for (const char c : bytes) {
            AppendUtf8(out, FoldCase(Windows1252CodePoint(static_cast<unsigned char>(c))));
        }
        return;
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t value = 0;
        pos += DecodeUtf8(bytes.substr(pos), value);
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
