#include "report/ReportNumbers.h"

#include "report/ReportText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

// For a number that std::from_chars found outside the range of a double: true
// when it lies beyond the largest double, false when it lies closer to zero than
// the smallest one. The two cases are hundreds of powers of ten apart, so the
// position of the first non-zero digit plus the exponent tells them apart.
bool BeyondLargest(const char* p, const char* stop, bool hex)
{
    const char exponentLetter = hex ? 'p' : 'e';
    const char exponentUpper = hex ? 'P' : 'E';
    // The power of the mantissa's base that the first non-zero digit stands for.
    std::int64_t lead = 0;
    std::int64_t fractionZeros = 0;
    bool afterPoint = false;
    bool nonZeroSeen = false;
    for (; p < stop && *p != exponentLetter && *p != exponentUpper; ++p) {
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
    return lead * (hex ? 4 : 1) + exponent > 0;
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
    value = infinite ? std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::quiet_NaN();
    return true;
}

}  // namespace

bool ReadReal(std::string_view text, double& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // std::from_chars takes a minus sign of its own; strtod allows one sign only.
    if (p == end || *p == '+' || *p == '-') {
        return false;
    }
    const bool hex = StartsHexNumber(p, end);
    const char* const digits = hex ? p + 2 : p;
    double magnitude = 0.0;
    const std::from_chars_result read = std::from_chars(
        digits, end, magnitude, hex ? std::chars_format::hex : std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range) {
        magnitude = BeyondLargest(digits, read.ptr, hex) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (read.ec != std::errc()) {
        return false;
    }
    if (!OnlySpace(read.ptr, end)) {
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
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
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
    value = static_cast<std::int32_t>(signedValue > largest ? largest : signedValue < smallest ? smallest : signedValue);
    return true;
}

bool ReadDigitsInt32(std::string_view digits, std::int32_t& value)
{
    if (digits.empty()) {
        return false;
    }
    for (char c : digits) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    const char* const end = digits.data() + digits.size();
    const std::from_chars_result read = std::from_chars(digits.data(), end, value);
    return read.ec == std::errc() && read.ptr == end;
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
    return std::to_chars(out, out + kNumberTextCapacity, value, std::chars_format::general, 6).ptr;
}

char* WriteInt(char* out, std::int64_t value)
{
    return std::to_chars(out, out + kNumberTextCapacity, value).ptr;
}

}  // namespace ReportNumbers
