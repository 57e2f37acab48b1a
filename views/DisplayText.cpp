#include "views/DisplayText.h"

namespace Orvanta {

wxString DisplayText(const std::string& text)
{
    wxString result = wxString::FromUTF8(text.data(), text.size());
    if (result.empty() && !text.empty()) {
        result = wxString::From8BitData(text.data(), text.size());
    }
    return result;
}

}  // namespace Orvanta
