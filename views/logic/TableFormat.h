#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>

namespace Orvanta {

// fmt formatting into a std::string, for the figures the summary and the
// table show: the format is checked against its arguments when compiled, and
// numbers are written with a '.' whatever the locale.
template <typename... Args>
std::string FormatText(fmt::format_string<Args...> format, Args&&... args)
{
    return fmt::format(format, std::forward<Args>(args)...);
}

}  // namespace Orvanta
