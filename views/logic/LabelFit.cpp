/*
 * Finds the cut of a label by measuring candidates. FitLabel tries the whole label, then halves
 * over the number of characters kept. Shortened builds each candidate complete with closing marks
 * and dots, so the text measured is the text returned.
 */
#include "views/logic/LabelFit.h"

#include "views/logic/TextDirection.h"

#include <cstddef>
#include <vector>

namespace Orvanta {

namespace {

// Byte offsets at which each UTF-8 code point of text starts, plus the end.
std::vector<std::size_t> CodePointStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80u) {
            starts.push_back(i);
        }
    }
    // With the end added, starts[n] is the byte length of the first n characters.
    starts.push_back(text.size());
    return starts;
}

std::string Shortened(const std::string& label, std::size_t bytes)
{
    std::string text = label.substr(0, bytes);
    for (int open = OpenIsolates(text); open > 0; --open) {
        text += kPopDirectionalIsolate;
    }
    text += "...";
    return text;
}

}  // namespace

std::string FitLabel(const std::string& label, double maxWidth, const TextWidthMeasure& measure)
{
    if (measure(label) <= maxWidth) {
        return label;
    }
    const std::vector<std::size_t> starts = CodePointStarts(label);
    const std::size_t characters = starts.size() - 1;
    if (characters <= 1) {
        return label;
    }
    const auto shortened = [&](std::size_t kept) { return Shortened(label, starts[kept]); };

    // The longest prefix of 1 .. characters - 1 that fits; 1 when none does.
    std::size_t lo = 1;
    std::size_t hi = characters - 1;
    while (lo < hi) {
        // Rounding up keeps mid above lo, so the loop ends: for lo 1 and hi 2, rounding down would
        // give 1 and lo = mid would change nothing.
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (measure(shortened(mid)) <= maxWidth) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return shortened(lo);
}

}  // namespace Orvanta
