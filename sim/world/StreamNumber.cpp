/*
 * Formats doubles by taking the locale-free general form of std::to_chars and rewriting its
 * exponent, and divides so that a zero divisor yields the special values the formatter knows how
 * to write.
 */
#include "sim/world/StreamNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Orvanta::Sim {

std::string FormatStreamNumber(double value)
{
    // Every not-a-number prints alike, whatever its sign.
    if (std::isnan(value)) {
        return "-1.#IND";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-1.#INF" : "1.#INF";
    }
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    if (ec != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) {
        return text;
    }
    // "1.5e-05" becomes "1.5e-005": sign kept, digits padded to three.
    std::size_t digits = e + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        ++digits;
    }
    // Leading zeros go first, so the padding does not depend on how many digits to_chars wrote:
    // 1e+20 ends in 020, and 1e-300 keeps its 300.
    std::string exponent = text.substr(digits);
    while (exponent.size() > 1 && exponent.front() == '0') {
        exponent.erase(0, 1);
    }
    while (exponent.size() < 3) {
        exponent.insert(0, 1, '0');
    }
    return text.substr(0, digits) + exponent;
}

double SafeDivide(double a, double b)
{
    if (b != 0.0) {
        return a / b;
    }
    // A divisor of negative zero lands here too, so the sign of the result comes from a alone.
    if (a == 0.0 || std::isnan(a)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return a > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

}  // namespace Orvanta::Sim
