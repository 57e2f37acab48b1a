#include "report/ReportNumbers.h"

#include "report/ReportText.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace Orvanta {

namespace ReportNumbers {
namespace {

using ReportText::IsSpace;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool OnlySpace(const char* p, const char* end)
{
    for (; p < end; ++p) {
        if (!IsSpace(*p)) {
            return false;
        }
    }
    return true;
}

// Moves p past leading blanks and then one sign, as strtod and strtol do;
// true when that sign is a minus.
bool SkipSpaceAndSign(const char*& p, const char* end)
{
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return negative;
}

// strtod reads "0x" as the start of a hexadecimal number only when a hex digit,
// or a point and a hex digit, follows; otherwise it reads just the "0".
bool StartsHexNumber(const char* p, const char* end)
{
    if (end - p < 3 || p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) {
        return false;
    }
    if (IsHexDigit(p[2])) {
        return true;
    }
    return p[2] == '.' && end - p >= 4 && IsHexDigit(p[3]);
}

// The end of the hexadecimal number that starts at p (after "0x"), as strtod
// takes it: digits with an optional point, then an exponent only when "p" is
// followed by an optional sign and a digit. (Some std::from_chars take "p+-1"
// as an exponent, so the number is cut to this length before it is converted.)
const char* HexNumberEnd(const char* p, const char* end)
{
    while (p < end && IsHexDigit(*p)) {
        ++p;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && IsHexDigit(*p); ++p) {
        }
    }
    if (p < end && (*p == 'p' || *p == 'P')) {
        const char* exponent = p + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent < end && IsDigit(*exponent)) {
            for (p = exponent; p < end && IsDigit(*p); ++p) {
            }
        }
    }
    return p;
}

// For a hexadecimal number that std::from_chars found outside the range of a
// double (the digits after "0x"): true when it lies beyond the largest double,
// false when it lies closer to zero than the smallest one. The two cases are
// thousands of powers of two apart, so the position of the first non-zero digit
// plus the exponent tells them apart.
bool BeyondLargest(const char* p, const char* stop)
{
    // The power of the mantissa's base that the first non-zero digit stands for.
    std::int64_t lead = 0;
    std::int64_t fractionZeros = 0;
    bool afterPoint = false;
    bool nonZeroSeen = false;
    for (; p < stop && *p != 'p' && *p != 'P'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (nonZeroSeen) {
            if (!afterPoint) {
                ++lead;
            }
        } else if (*p != '0') {
            nonZeroSeen = true;
            lead = afterPoint ? -(fractionZeros + 1) : 0;
        } else if (afterPoint) {
            ++fractionZeros;
        }
    }
    std::int64_t exponent = 0;
    if (p < stop) {
        ++p;  // the exponent letter
        bool negative = false;
        if (p < stop && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        for (; p < stop && IsDigit(*p); ++p) {
            if (exponent < 100'000'000'000'000'000) {
                exponent = exponent * 10 + (*p - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return lead * 4 + exponent > 0;
}

// The Windows runtime's forms, without the sign: "1.#" then IND, INF, QNAN or
// SNAN, then any number of zeros.
bool ReadWindowsSpecial(std::string_view text, double& value)
{
    constexpr std::string_view prefix = "1.#";
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    bool infinite = false;
    if (text.substr(0, 3) == "IND") {
        text.remove_prefix(3);
    } else if (text.substr(0, 3) == "INF") {
        text.remove_prefix(3);
        infinite = true;
    } else if (text.substr(0, 4) == "QNAN" || text.substr(0, 4) == "SNAN") {
        text.remove_prefix(4);
    } else {
        return false;
    }
    for (char c : text) {
        if (c != '0') {
            return false;
        }
    }
    value = infinite ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    return true;
}

}  // namespace

bool ReadReal(std::string_view text, double& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = SkipSpaceAndSign(p, end);
    // The conversions below take a minus sign of their own; strtod allows one
    // sign only.
    if (p == end || *p == '+' || *p == '-') {
        return false;
    }
    double magnitude = 0.0;
    const char* stop = nullptr;
    if (StartsHexNumber(p, end)) {
        const char* const digits = p + 2;
        const std::from_chars_result read =
            std::from_chars(digits, HexNumberEnd(digits, end), magnitude, std::chars_format::hex);
        if (read.ec == std::errc::result_out_of_range) {
            magnitude = BeyondLargest(digits, read.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
        } else if (read.ec != std::errc()) {
            return false;
        }
        stop = read.ptr;
    } else {
        // Decimal numbers and the forms of infinity and not-a-number, rounded
        // as strtod rounds them; beyond the range of a double they become an
        // infinity or zero, as strtod gives them too.
        const fast_float::from_chars_result read = fast_float::from_chars(p, end, magnitude);
        if (read.ec != std::errc()) {
            return false;
        }
        stop = read.ptr;
    }
    if (!OnlySpace(stop, end)) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadRowReal(std::string_view text, double& value)
{
    if (ReadReal(text, value)) {
        return true;
    }
    text = ReportText::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double magnitude = 0.0;
    if (!ReadWindowsSpecial(text, magnitude)) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadClampedInt32(std::string_view text, std::int32_t& value)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t smallest = std::numeric_limits<std::int32_t>::min();
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = SkipSpaceAndSign(p, end);
    if (p == end || !IsDigit(*p)) {
        return false;
    }
    std::int64_t magnitude = 0;
    for (; p < end && IsDigit(*p); ++p) {
        if (magnitude <= largest + 1) {  // stop growing once beyond both bounds
            magnitude = magnitude * 10 + (*p - '0');
        }
    }
    if (!OnlySpace(p, end)) {
        return false;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<std::int32_t>(signedValue > largest    ? largest
                                      : signedValue < smallest ? smallest
                                                               : signedValue);
    return true;
}

bool ReadDigitsInt32(std::string_view digits, std::int32_t& value)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    if (digits.empty()) {
        return false;
    }
    std::int64_t number = 0;
    for (char c : digits) {
        if (!IsDigit(c)) {
            return false;
        }
        number = number * 10 + (c - '0');
        if (number > largest) {
            return false;
        }
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

bool ReadWorldCount(std::string_view text, std::int32_t& value)
{
    // A minus sign passes only in front of a zero ("-0" is the count 0); the
    // digits must fit 32 bits either way.
    const bool negative = !text.empty() && text.front() == '-';
    std::int32_t magnitude = 0;
    if (!ReadDigitsInt32(negative ? text.substr(1) : text, magnitude)) {
        return false;
    }
    if (negative && magnitude != 0) {
        return false;
    }
    value = magnitude;
    return true;
}

char* WriteReal(char* out, double value)
{
    return fmt::format_to(out, FMT_COMPILE("{:g}"), value);
}

char* WriteInt(char* out, std::int64_t value)
{
    const fmt::format_int text(value);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace ReportNumbers

}  // namespace Orvanta
