#include "views/logic/TableFormat.h"

#include <cstdarg>
#include <cstdio>

namespace Orvanta {

std::string FormatText(const char* format, ...)
{
    // Every figure shown fits this buffer; longer texts (a long source name)
    // take a second pass with the exact size.
    char buffer[128];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    std::string result;
    if (length < 0) {
        va_end(copy);
        return result;
    }
    const auto size = static_cast<std::size_t>(length);
    if (size < sizeof buffer) {
        result.assign(buffer, size);
    } else {
        result.resize(size + 1);
        std::vsnprintf(result.data(), result.size(), format, copy);
        result.resize(size);
    }
    va_end(copy);
    return result;
}

}  // namespace Orvanta
