/*
 * Turns theme and chart colours into the toolkit's colour values and scales lengths and fonts for
 * the display. A length goes through the window's own conversion when there is a window, otherwise
 * through a process-wide factor. The face chosen with UseUiFontFace sits in a function-local
 * static that ScaledUiFont reads at each call, so it reaches only fonts made afterwards, and a
 * font already in use must be made again.
 */
#include "views/ChartStyle.h"

#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/DipScaling.h"

#include <wx/display.h>
#include <wx/settings.h>
#include <wx/window.h>

#if defined(__WINDOWS__)
#include <wx/msw/wrapwin.h>
#endif

namespace Orvanta {

namespace {

// The window-less conversion factor, computed at most once.
double ProcessDipFactor()
{
#if defined(wxHAS_DPI_INDEPENDENT_PIXELS)
    // GTK and macOS already work in logical pixels: a DIP is one of them, and
    // scaling by the display's factor again would double every size.
    return 1.0;
#else
    static const double factor = [] {
        if (wxDisplay::GetCount() > 0) {
            const wxDisplay display(0u);
            const double scale = display.GetScaleFactor();
            if (scale > 0.0) {
                return scale;
            }
            // Reached only when the display reports no positive scale factor. 96 pixels per inch
            // counts as unscaled, so 144 gives 1.5.
            const wxSize ppi = display.GetPPI();
            if (ppi.x > 0) {
                return ppi.x / 96.0;
            }
        }
        return 1.0;
    }();
    return factor;
#endif
}

// The static is built on first use, so callers don't depend on the order in which other files'
// statics are set up.
wxString& UiFontFace()
{
    static wxString face;
    return face;
}

}  // namespace

wxColour ToColour(const Rgb& rgb)
{
    return wxColour(rgb.r, rgb.g, rgb.b, wxALPHA_OPAQUE);
}

wxColour PaletteColour(ThemePalette::Entry entry)
{
    return ToColour(CurrentPalette()[entry]);
}

int DipScale(int dip, const wxWindow* window)
{
    if (window != nullptr) {
        return window->FromDIP(dip);
    }
    return ScaleDipLength(dip, ProcessDipFactor());
}

wxSize DipScaleSize(const wxSize& dip, const wxWindow* window)
{
    if (window != nullptr) {
        return window->FromDIP(dip);
    }
    const double factor = ProcessDipFactor();
    return wxSize(ScaleDipLength(dip.x, factor), ScaleDipLength(dip.y, factor));
}

wxFont ScaledUiFont(double factor)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (font.IsOk() && !UiFontFace().empty()) {
        font.SetFaceName(UiFontFace());
    }
    // The size stays fractional: 9 points at 0.85 become 7.65, not a whole number of points.
    if (font.IsOk() && factor != 1.0) {
        font.SetFractionalPointSize(static_cast<double>(static_cast<float>(font.GetFractionalPointSize() * factor)));
    }
    return font;
}

void UseUiFontFace(const wxString& face)
{
    UiFontFace() = face;
}

bool RunningUnderWine()
{
#if defined(__WINDOWS__)
    // Wine's ntdll exports its version query; Windows' does not.
    static const bool underWine = [] {
        // GetModuleHandleW adds no reference to the module, so there is nothing to release.
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
#else
    return false;
#endif
}

wxColour ChartColour(unsigned index, bool dark)
{
    return ToColour(ChartColourRgb(index, dark));
}

wxColour OtherColour(bool dark)
{
    return ToColour(OtherColourRgb(dark));
}

wxColour ClassifierColour(const Classifier& classifier, bool dark)
{
    return ToColour(ClassifierColourRgb(classifier, dark));
}

}  // namespace Orvanta
