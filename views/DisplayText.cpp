/*
 * Converts report text to toolkit strings and strips direction controls from text for native
 * controls under Wine.
 */
#include "views/DisplayText.h"

#include "common/Utf8.h"
#include "views/ChartStyle.h"
#include "views/logic/TextDirection.h"

namespace Orvanta {

wxString DisplayText(const std::string& text)
{
    wxString result = wxString::FromUTF8(text.data(), text.size());
    // FromUTF8 returns an empty string for invalid input, so empty from non-empty text calls for
    // the Windows-1252 reading.
    if (result.empty() && !text.empty()) {
        std::string utf8;
        utf8.reserve(text.size() + text.size() / 2);
        AppendWindows1252AsUtf8(utf8, text);
        result = wxString::FromUTF8(utf8.data(), utf8.size());
    }
    return result;
}

wxString NativeControlText(const wxString& text)
{
    if (!RunningUnderWine()) {
        return text;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string kept = WithoutDirectionControls(std::string_view(utf8.data(), utf8.length()));
    // Equal lengths mean nothing was removed, so no conversion back is needed.
    return kept.size() == utf8.length() ? text : wxString::FromUTF8(kept.data(), kept.size());
}

}  // namespace Orvanta
