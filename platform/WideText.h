#pragma once

// Conversions between the UTF-8 texts the program keeps and the UTF-16 texts
// of the Windows calls. Windows only.

#include <string>
#include <string_view>

namespace Orvanta {

// Bytes that aren't UTF-8 become U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// Text in the system's 8-bit (ANSI) code page, as programs that don't speak
// UTF-16 read it; characters the code page lacks become its default character.
std::string AnsiFromWide(std::wstring_view wide);

}  // namespace Orvanta
