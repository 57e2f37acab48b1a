#include "views/DisplayText.h"

#include "common/Utf8.h"

namespace Orvanta {

wxString DisplayText(const std::string& text)
{
    wxString result = wxString::FromUTF8(text.data(), text.size());
    if (result.empty() && !text.empty()) {
        std::string utf8;
        utf8.reserve(text.size() + text.size() / 2);
        AppendWindows1252AsUtf8(utf8, text);
        result = wxString::FromUTF8(utf8.data(), utf8.size());
    }
    return result;
}

}  // namespace Orvanta
