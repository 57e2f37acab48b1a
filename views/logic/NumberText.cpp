#include "views/logic/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Enough for any double in fixed notation with a few decimals (up to 309
// digits before the point) and for every general or integer text.
constexpr std::size_t kRoom = 400;

// to_chars writes the same text as printf for finite values; for the others
// it writes "inf" or "nan" without printf's sign rules, so those are spelled
// here as glibc's printf spells them.
std::string NotFiniteText(double value)
{
    const char* text = std::isnan(value) ? "nan" : "inf";
    return std::signbit(value) ? std::string("-") + text : std::string(text);
}

}  // namespace

std::string FixedText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return NotFiniteText(value);
    }
    char buffer[kRoom];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, end.ptr);
}

std::string GeneralText(double value, int precision)
{
    if (!std::isfinite(value)) {
        return NotFiniteText(value);
    }
    char buffer[kRoom];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, end.ptr);
}

std::string IntegerText(long long value)
{
    char buffer[24];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}
