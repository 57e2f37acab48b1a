#pragma once

#include <string>

// Numbers as the charts write them, always with a '.' whatever the locale.
// Each gives exactly the text of the printf conversion it names.

namespace Orvanta {

// "%.<decimals>f"
std::string FixedText(double value, int decimals);

// "%.<precision>g" ("%g" is precision 6)
std::string GeneralText(double value, int precision = 6);

// "%lld"
std::string IntegerText(long long value);

// The text shown in place of a figure that can't be known: one that is not a
// number or infinite (a report over no profiled ticks divides by zero).
inline constexpr const char* notAvailableText = "N/A";

// The printf text of a figure, or "N/A" when it isn't finite. The figure is
// the first argument, a double ("%.2fx", "Agent updates  %.1f%%"). Like
// printf it follows the C library's numeric locale, which the program keeps
// at "C".
#if defined(__MINGW32__)
std::string FigureText(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
#elif defined(__GNUC__) || defined(__clang__)
std::string FigureText(const char* format, ...) __attribute__((format(printf, 1, 2)));
#else
std::string FigureText(const char* format, ...);
#endif

}  // namespace Orvanta
