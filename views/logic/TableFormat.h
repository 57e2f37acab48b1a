#pragma once

#include <string>

namespace Orvanta {

// printf-style formatting into a std::string, for the figures the summary and
// the table show. Like snprintf it follows the C library's numeric locale.
#if defined(__MINGW32__)
// mingw-w64's C++ runtime uses its own ISO C formatting (with %zu and %lld).
std::string FormatText(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
#elif defined(__GNUC__) || defined(__clang__)
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
#else
std::string FormatText(const char* format, ...);
#endif

}  // namespace Orvanta
