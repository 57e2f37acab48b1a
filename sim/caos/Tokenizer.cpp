/*
 * Turns script text into numbered tokens in one forward pass. Tokenize skips white space and
 * comments, then lets the first characters decide between string, number and word; numbers go
 * through a shape check before they are converted. The first bad token ends the pass with a
 * message and ok still false, so the tokens gathered until then are only the front part of the
 * script.
 */
#include "sim/caos/Tokenizer.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Orvanta::Sim {

namespace {

// Compares plain characters, so the answer does not depend on the locale and a negative char is a
// valid argument, which std::isspace would not allow.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The shape of a number: an optional sign, then digits with an optional
// fraction, or a fraction alone. Exponents are not part of CAOS.
bool LooksNumeric(std::string_view word, bool& isFloat)
{
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < word.size() && IsDigit(word[i])) {
        ++i;
        ++digits;
    }
    isFloat = false;
    if (i < word.size() && word[i] == '.') {
        isFloat = true;
        ++i;
        while (i < word.size() && IsDigit(word[i])) {
            ++i;
            ++digits;
        }
    }
    // At least one digit is needed and nothing may be left over: "5." and ".5" pass as floats,
    // while "-", "12ab" and "1e5" fail.
    return digits > 0 && i == word.size();
}

// Starts like a number: a digit, or a sign or point followed by a digit.
bool StartsNumeric(std::string_view word)
{
    if (word.empty()) {
        return false;
    }
    if (IsDigit(word[0])) {
        return true;
    }
    // A sign may be followed by a point and a digit, so "-.5" counts as a number while "-" and
    // "-x" stay words. Only the start is judged here; "12ab" also counts, and ReadNumber then
    // rejects it.
    if ((word[0] == '-' || word[0] == '+' || word[0] == '.') && word.size() > 1) {
        return IsDigit(word[1]) || (word[1] == '.' && word.size() > 2 && IsDigit(word[2]));
    }
    return false;
}

std::string At(std::size_t number)
{
    return " (token " + std::to_string(number) + ")";
}

bool ReadNumber(std::string_view word, std::size_t number, Token& token, std::string& error)
{
    bool isFloat = false;
    if (!LooksNumeric(word, isFloat)) {
        error = "Malformed number '" + std::string(word) + "'" + At(number);
        return false;
    }
    std::string_view digits = word;
    // std::from_chars accepts a leading minus but not a plus, so "+7" is converted as "7".
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
    }
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (isFloat) {
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // The shape is already known to be good, so what fails here is a value that a double
        // cannot hold.
        if (ec != std::errc() || ptr != last) {
            error = "Malformed number '" + std::string(word) + "'" + At(number);
            return false;
        }
        token.kind = TokenKind::Float;
        token.real = value;
        return true;
    }
    // Reading into 64 bits lets the range test see values just past the 32-bit limits: 2147483648
    // converts but is refused, -2147483648 is accepted. Longer digit runs that overflow even 64
    // bits are caught through ec.
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        error = "Integer out of range '" + std::string(word) + "'" + At(number);
        return false;
    }
    token.kind = TokenKind::Integer;
    token.integer = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

TokenizeResult Tokenize(std::string_view script)
{
    TokenizeResult result;
    std::size_t pos = 0;
    const std::size_t n = script.size();
    while (true) {
        while (pos < n && IsSpace(script[pos])) {
            ++pos;
        }
        if (pos >= n) {
            break;
        }
        // Only reached at the start of a token, so the star in "a*b" belongs to the word. The
        // newline is left for the white space loop.
        if (script[pos] == '*') {
            while (pos < n && script[pos] != '\n') {
                ++pos;
            }
            continue;
        }
        Token token;
        // Comments push no token and so do not count: the first token after one continues the
        // numbering.
        token.number = result.tokens.size() + 1;
        if (script[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                const char c = script[pos++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The escaped character is consumed here, so \" does not close the string. A
                // backslash that is the script's last character falls through as plain text, and
                // the string is then reported as unterminated.
                if (c == '\\' && pos < n) {
                    const char e = script[pos++];
                    switch (e) {
                    case 'n':
                        token.text += '\n';
                        break;
                    case 't':
                        token.text += '\t';
                        break;
                    case 'r':
                        token.text += '\r';
                        break;
                    case '"':
                    case '\\':
                        token.text += e;
                        break;
                    default:
                        // An unknown escape keeps its backslash, so \q stays two characters.
                        token.text += '\\';
                        token.text += e;
                        break;
                    }
                    continue;
                }
                token.text += c;
            }
            if (!closed) {
                result.error = "Unterminated string" + At(token.number);
                return result;
            }
            // A string directly followed by more text, as in "ab"cd, is an error; the end of the
            // script is accepted.
            if (pos < n && !IsSpace(script[pos])) {
                result.error = "Expected white space after a string" + At(token.number);
                return result;
            }
            token.kind = TokenKind::String;
            result.tokens.push_back(std::move(token));
            continue;
        }
        const std::size_t start = pos;
        // A double quote inside a word does not end it; only white space does.
        while (pos < n && !IsSpace(script[pos])) {
            ++pos;
        }
        const std::string_view word = script.substr(start, pos - start);
        if (StartsNumeric(word)) {
            if (!ReadNumber(word, token.number, token, result.error)) {
                return result;
            }
            // The spelling is kept beside the value so that DescribeToken can show "+07" as
            // written.
            token.text = std::string(word);
        } else {
            token.kind = TokenKind::Word;
            token.text.reserve(word.size());
            for (const char c : word) {
                token.text += Lower(c);
            }
        }
        result.tokens.push_back(std::move(token));
    }
    result.ok = true;
    return result;
}

// Text over 40 characters is cut and marked with "...", which keeps messages short. Strings appear
// with their escapes already decoded, and words in lower case.
std::string DescribeToken(const Token& token)
{
    constexpr std::size_t kShown = 40;
    std::string text = token.text.size() > kShown ? token.text.substr(0, kShown) + "..." : token.text;
    if (token.kind == TokenKind::String) {
        return "\"" + text + "\"";
    }
    return "'" + text + "'";
}

}  // namespace Orvanta::Sim
