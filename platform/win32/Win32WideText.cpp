/*
 * Converts text between UTF-8, Windows' UTF-16 and the system's ANSI code page. Each conversion
 * calls the system twice, first to measure and then to fill a string of that size. Empty,
 * oversized or failed input gives an empty string.
 */
#include "platform/WideText.h"

#include <windows.h>

#include <limits>

namespace Orvanta {

namespace {

std::string NarrowIn(UINT codePage, std::wstring_view wide)
{
    // The system functions take lengths as int, so a longer text would overflow the cast below.
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    // With an explicit length no terminator is counted, so the string's size is exactly the text.
    const int narrowLength = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (narrowLength <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, narrow.data(), narrowLength, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    // With flags of 0, invalid UTF-8 is replaced by U+FFFD rather than refused.
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide)
{
    return NarrowIn(CP_UTF8, wide);
}

// Characters the code page lacks are replaced, so the result may not convert back to the same
// text.
std::string AnsiFromWide(std::wstring_view wide)
{
    return NarrowIn(CP_ACP, wide);
}

}  // namespace Orvanta
