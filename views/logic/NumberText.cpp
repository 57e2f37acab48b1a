#include "views/logic/NumberText.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cmath>

namespace Orvanta {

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

std::string FigureText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list figure;
    va_copy(figure, args);
    const double value = va_arg(figure, double);
    va_end(figure);
    std::string text;
    if (!std::isfinite(value)) {
        text = notAvailableText;
    } else {
        va_list measure;
        va_copy(measure, args);
        const int length = std::vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        if (length > 0) {
            text.resize(static_cast<std::size_t>(length) + 1);
            std::vsnprintf(text.data(), text.size(), format, args);
            text.resize(static_cast<std::size_t>(length));
        }
    }
    va_end(args);
    return text;
}

}  // namespace Orvanta
