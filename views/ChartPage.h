#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <memory>

class wxDC;
class wxGraphicsContext;
class wxPanel;
class wxString;
class wxWindow;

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
// has it, otherwise (or when that fails) through the default renderer. Null
// when neither can make one.
std::unique_ptr<wxGraphicsContext> CreateGraphicsContext(const wxDC& dc);

// The paint of a chart page: an auto-buffered paint context cleared to the
// chart background, then draw with a graphics context and the client size.
// Nothing is drawn when no graphics context can be made.
void Paint(wxWindow& page, const std::function<void(wxGraphicsContext&, const wxSize&)>& draw);

// The empty state: "No data to plot." centred in the page.
void DrawNoData(wxGraphicsContext& gc, const wxSize& size);

// Measures text in the context's current font.
double TextWidth(wxGraphicsContext& gc, const wxString& text);

}  // namespace ChartPage
