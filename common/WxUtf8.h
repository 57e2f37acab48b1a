#pragma once

// Conversions between the toolkit's strings and the UTF-8 std::strings the
// rest of the program keeps. Header only.

#include <wx/buffer.h>
#include <wx/string.h>

#include <string>
#include <string_view>

namespace Orvanta {

namespace Wx {

inline wxString FromUtf8(std::string_view text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

inline std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace Wx

}  // namespace Orvanta
