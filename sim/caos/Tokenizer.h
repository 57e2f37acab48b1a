#pragma once

// Splits CAOS script text into tokens. Tokens are separated by white space;
// a string literal runs from one double quote to the next unescaped one
// (escapes \n, \t, \r, \" and \\); a '*' at the start of a token begins a
// comment that runs to the end of the line. Words are folded to lower case,
// since CAOS keywords are case-insensitive.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta::Sim {

enum class TokenKind { Word, Integer, Float, String };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;          // lower-case word, or the decoded string
    std::int32_t integer = 0;  // TokenKind::Integer
    double real = 0.0;         // TokenKind::Float
    std::size_t number = 0;    // position in the script, counted from 1
};

struct TokenizeResult {
    bool ok = false;
    std::vector<Token> tokens;
    std::string error;  // English message when !ok
};

TokenizeResult Tokenize(std::string_view script);

// The token as the script wrote it, for messages: quoted for strings.
std::string DescribeToken(const Token& token);

}  // namespace Orvanta::Sim
