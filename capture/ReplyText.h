#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Orvanta {

// Small byte-text helpers for reading the engine's replies. Replies are 8-bit
// text of any content; nothing here assumes a particular encoding or locale.
namespace ReplyText {

// True for the bytes that isspace() treats as white space in the "C" locale.
bool IsSpace(char c);

// The text without white space at either end.
std::string_view Trim(std::string_view text);

// The white-space separated words of the text, in order.
std::vector<std::string_view> Tokens(std::string_view text);

// The whole text as a decimal integer: an optional "-" and one or more digits
// whose value fits a signed 32-bit integer. Anything else (a "+", spaces,
// other characters, overflow) gives no value.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// True when needle occurs in haystack, letters compared without regard to case
// (ASCII letters only).
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);

}  // namespace ReplyText

}  // namespace Orvanta
