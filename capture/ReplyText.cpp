/*
 * Cuts raw reply bytes into words and reads numbers from them without using the locale. IsSpace is
 * the one definition of white space that Trim and Tokens share. The views those two return point
 * into the caller's text and copy nothing, so that text must outlive them.
 */
#include "capture/ReplyText.h"

#include <limits>

namespace Orvanta {

namespace ReplyText {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsSpace(text[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos])) {
            ++pos;
        }
        // White space at the end of the text leaves an empty last word, which is dropped here.
        if (pos > start) {
            tokens.push_back(text.substr(start, pos - start));
        }
    }
    return tokens;
}

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Catches empty text and a lone "-" alike.
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits; the limit is one larger for negatives.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the magnitude stays below about 2.2e10 and the 64-bit sum
        // can't overflow, however long the text is. "2147483648" fails here while "-2147483648"
        // passes.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    // The sign is applied in 64 bits, since 2147483648 has no positive 32-bit form.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle)
{
    if (needle.empty()) {
        return true;
    }
    if (needle.size() > haystack.size()) {
        return false;
    }
    for (std::size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
        std::size_t i = 0;
        while (i < needle.size() && LowerAscii(haystack[start + i]) == LowerAscii(needle[i])) {
            ++i;
        }
        if (i == needle.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace ReplyText

}  // namespace Orvanta
