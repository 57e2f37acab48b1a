/*
 * Decides from the tail of the received bytes whether a request is whole, and turns an error
 * message into text with an excerpt of the script. SocketErrorText finds the failing place, with
 * TokenOffset when the message gives a token number, and ErrorExcerpt cuts the script around it.
 * Nothing is kept between calls. The view from CompleteSocketRequest points into the caller's
 * buffer and is good only while that buffer is unchanged.
 */
#include "sim/server/SocketExchange.h"

#include <algorithm>
#include <charconv>

namespace Orvanta::Sim {

namespace {

constexpr std::string_view kEndWord = "rscr";
constexpr std::string_view kAtEnd = " at the end of the script";
constexpr std::size_t kExcerptLead = 20;
constexpr std::size_t kExcerptLength = 50;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Works backwards from the end: "outv 1\r\nrscr\n" loses its last "\n", then the word, then
// "\r\n", which leaves "outv 1". A "rscr" line with more text after it doesn't end the request.
std::optional<std::string_view> CompleteSocketRequest(std::string_view received)
{
    std::string_view text = received;
    if (EndsWith(text, "\r\n")) {
        text.remove_suffix(2);
    } else if (EndsWith(text, "\n")) {
        text.remove_suffix(1);
    }
    if (!EndsWith(text, kEndWord)) {
        return std::nullopt;
    }
    text.remove_suffix(kEndWord.size());
    if (text.empty()) {
        return text;
    }
    // The word has to stand at the start of a line, so text ending in "xrscr" or " rscr" is still
    // incomplete.
    if (text.back() != '\n') {
        return std::nullopt;
    }
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    return text;
}

// Comments are skipped uncounted and a quoted string is one token: in `outv "a b" 3` token 3 is at
// offset 11. Number 0 matches nothing and gives the script's length.
std::size_t TokenOffset(std::string_view script, std::size_t number)
{
    std::size_t pos = 0;
    std::size_t count = 0;
    const std::size_t n = script.size();
    while (true) {
        while (pos < n && IsSpace(script[pos])) {
            ++pos;
        }
        if (pos >= n) {
            return n;
        }
        // A star opens a comment only where a token could start; inside a word it is part of that
        // word.
        if (script[pos] == '*') {
            while (pos < n && script[pos] != '\n') {
                ++pos;
            }
            continue;
        }
        if (++count == number) {
            return pos;
        }
        if (script[pos] == '"') {
            ++pos;
            while (pos < n) {
                const char c = script[pos++];
                if (c == '"') {
                    break;
                }
                // The byte after a backslash is skipped, so an escaped quote doesn't end the
                // string. An unclosed string runs to the end of the script.
                if (c == '\\' && pos < n) {
                    ++pos;
                }
            }
            continue;
        }
        while (pos < n && !IsSpace(script[pos])) {
            ++pos;
        }
    }
}

// With 100 bytes and position 60, the excerpt starts at 40 and shows 20 bytes before the mark and
// 30 after. With position 5 it starts at 0 and shows 5 and 45.
std::string ErrorExcerpt(std::string_view script, std::size_t position)
{
    position = std::min(position, script.size());
    const bool fromStart = position < kExcerptLead;
    const std::size_t start = fromStart ? 0 : position - kExcerptLead;
    const bool toEnd = start + kExcerptLength > script.size();
    const std::size_t length = toEnd ? script.size() - start : kExcerptLength;
    std::string excerpt = fromStart ? " [" : " ... ";
    excerpt.append(script.substr(start, position - start));
    excerpt.append("{@}");
    excerpt.append(script.substr(position, length - (position - start)));
    excerpt.append(toEnd ? "]" : " ... ");
    return excerpt;
}

std::string SocketErrorText(std::string_view message, std::string_view script, bool parseError)
{
    std::size_t position = 0;
    if (EndsWith(message, kAtEnd)) {
        position = script.size();
    } else if (EndsWith(message, ")")) {
        const std::size_t open = message.rfind(" (token ");
        if (open != std::string_view::npos) {
            // " (token " is 8 bytes long, and the 9 also takes off the closing bracket: "x (token
            // 12)" has 12 bytes and open is 1, so 2 bytes from offset 9 are taken, "12".
            const std::string_view digits = message.substr(open + 8, message.size() - open - 9);
            std::size_t number = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // Unless the whole text between the brackets is a number, the message stays as it is
            // and the mark goes to the start.
            if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
                position = TokenOffset(script, number);
                message = message.substr(0, open);
            }
        }
    }
    std::string text(message);
    if (parseError) {
        text += '\n';
    }
    text += ErrorExcerpt(script, position);
    return text;
}

}  // namespace Orvanta::Sim
