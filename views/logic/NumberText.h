#pragma once

#include <fmt/format.h>

#include <cmath>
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

// The fmt text of a figure, or "N/A" when it isn't finite. The figure is the
// first argument ("{:.2f}x", "Agent updates  {:.1f}%"); the format is checked
// against the arguments when compiled.
template <typename... Rest>
std::string FigureText(fmt::format_string<double, const Rest&...> format, double value, const Rest&... rest)
{
    if (!std::isfinite(value)) {
        return notAvailableText;
    }
    return fmt::vformat(fmt::string_view(format), fmt::make_format_args(value, rest...));
}

}  // namespace Orvanta
