#pragma once

#include "report/Classifier.h"

#include "common/Theme.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

class wxString;
class wxWindow;

namespace Orvanta {

// A palette colour as the toolkit's colour value (opaque).
wxColour ToColour(const Rgb& rgb);

// A palette entry of the theme in force.
wxColour PaletteColour(ThemePalette::Entry entry);

// Device-independent pixels to physical pixels. With a window the toolkit's
// own conversion for that window is used; without one a process-wide factor
// taken once from display 0.
int DipScale(int dip, const wxWindow* window);
wxSize DipScaleSize(const wxSize& dip, const wxWindow* window);

// The system's default GUI font with its point size multiplied by factor. Its
// face is the one UseUiFontFace chose, when a check found that the system's
// own face draws nothing on the graphics renderer in use.
wxFont ScaledUiFont(double factor);

// The face ScaledUiFont puts in place of the system's; empty for the system's.
void UseUiFontFace(const wxString& face);

// Whether the program runs under Wine rather than on Windows itself (false on
// every other platform).
bool RunningUnderWine();

// The colour of chart item index (0 is the largest item) and of the grouped
// remainder.
wxColour ChartColour(unsigned index, bool dark);
wxColour OtherColour(bool dark);
// The colour a classifier keeps on every page for the session
// (ChartColoursByClassifier.h).
wxColour ClassifierColour(const Classifier& classifier, bool dark);

}  // namespace Orvanta
