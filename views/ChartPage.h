#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <string>

class wxColour;
class wxDC;
class wxGraphicsContext;
class wxPanel;
class wxString;
class wxWindow;

namespace Orvanta {

// What the four chart pages (pie, bar, treemap, scatter) share: how the page
// window is made, how a paint starts and what an empty chart shows.
namespace ChartPage {

// The style and name every chart page is created with, as a child of the
// notebook: no border, tab traversal, window name "panel".
long PageStyle();
const char* PageName();

// Makes page an application-painted window on the chart background.
void SetUp(wxPanel& page);

// The chart background of the theme now in force, then a refresh.
void ApplyTheme(wxWindow& page);

// Fills dc with the chart background.
void ClearBackground(wxDC& dc);

// A graphics context on dc: through the Direct2D renderer where the toolkit
// has it, otherwise through the default renderer; the default one also under
// Wine, and wherever Direct2D cannot draw text. The chart font is checked on
// the renderer once: when the system face draws nothing there, the pages'
// font (ScaledUiFont) changes to a face that does. Null when no renderer can
// make a context.
std::unique_ptr<wxGraphicsContext> CreateGraphicsContext(const wxDC& dc);

// Fills the whole size with colour through the graphics context itself, which
// every renderer keeps (what the DC drew outside it may not be).
void FillBackground(wxGraphicsContext& gc, const wxSize& size, const wxColour& colour);

// The paint of a chart page: an auto-buffered paint context cleared to the
// chart background, through the DC and the graphics context alike, then draw
// with that graphics context and the client size.
// Nothing is drawn when no graphics context can be made.
void Paint(wxWindow& page, const std::function<void(wxGraphicsContext&, const wxSize&)>& draw);

// The empty state: "No data to plot." centred in the page.
void DrawNoData(wxGraphicsContext& gc, const wxSize& size);

// Measures text in the context's current font.
double TextWidth(wxGraphicsContext& gc, const wxString& text);

// Report text (UTF-8) as a chart page draws and measures it: as DisplayText
// has it, without the direction marks and isolates where the renderer in use
// draws them as visible glyphs (Wine's GDI+ shows boxes for them and measures
// them as nothing, so a label drawn that way is wider than its measure).
wxString ChartText(const std::string& text);

}  // namespace ChartPage

}  // namespace Orvanta
