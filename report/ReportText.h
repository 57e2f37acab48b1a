#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvanta {

// Byte-level helpers for the report text: white space, trimming, lines and
// comma-separated fields. Everything here works on views into the caller's
// text and never allocates.
namespace ReportText {

// White space of the report format: space, tab, line feed, vertical tab, form
// feed and carriage return (the classic "C" locale's set), whatever the user's
// locale says.
constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text without white space at either end.
inline std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// True when every character from `from` to the end is white space.
bool OnlySpaceFrom(std::string_view text, std::size_t from);

// True when the text holds nothing but white space.
inline bool IsBlank(std::string_view text)
{
    return OnlySpaceFrom(text, 0);
}

// Splits a text into lines at each line feed, dropping one carriage return at
// the end of each line. A line feed at the very end doesn't start another line;
// a last line without a line feed counts when it holds at least one character.
// Lines are numbered from 1.
class LineReader {
public:
    explicit LineReader(std::string_view source) : text(source) {}

    // Gives the next line; false when none is left.
    bool Next(std::string_view& line);

    // The number of the line last given (0 before the first); once Next has
    // returned false, the number of lines in the text.
    std::int64_t Number() const { return number; }

    // The text after the line last given.
    std::string_view Rest() const { return text.substr(pos); }

    // True when the line last given ended with a line feed.
    bool LineEnded() const { return ended; }

    // The whole text.
    std::string_view Text() const { return text; }

    // Where the line last given starts, and where the next one starts.
    std::size_t LineStart() const { return lineStart; }
    std::size_t NextStart() const { return pos; }

    // Goes on as if the lines before `pos` (which starts a line, or is the end
    // of the text) had been given, the last of them numbered `number`.
    void Resume(std::size_t position, std::int64_t lineNumber)
    {
        pos = position;
        number = lineNumber;
    }

private:
    std::string_view text;
    std::size_t pos = 0;
    std::size_t lineStart = 0;
    std::int64_t number = 0;
    bool ended = false;
};

// A line number as an error carries it: numbers beyond the 32-bit range (a text
// of more than two thousand million lines) stay at the largest one.
std::int32_t ClampLineNumber(std::int64_t number);

// Calls visit(field) for each comma-separated field of the text, trimmed. A text
// always has at least one field; two commas in a row give an empty field.
template <typename Visit>
void ForEachField(std::string_view text, Visit&& visit)
{
    // A plain loop rather than a search per field: the fields are short.
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    for (const char* p = start; p < end; ++p) {
        if (*p == ',') {
            visit(Trim(std::string_view(start, static_cast<std::size_t>(p - start))));
            start = p + 1;
        }
    }
    visit(Trim(std::string_view(start, static_cast<std::size_t>(end - start))));
}

// Finds the last `wanted` commas of the text (at most 8), the last one first,
// and returns how many there are, up to `wanted`.
std::size_t FindLastCommas(std::string_view text, std::size_t* positions, std::size_t wanted);

}  // namespace ReportText

}  // namespace Orvanta
