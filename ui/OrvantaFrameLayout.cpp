// The frame's windows: icons, the status line, the progress strip, the summary
// panel and the notebook with its pages.

#include "ui/AppIcons.h"
#include "ui/FrameHistory.h"
#include "ui/FrameWatch.h"
#include "ui/OrvantaFrame.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/FindingsPanel.h"
#include "views/HistoryPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"
#include "views/WatchPanel.h"

#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace Orvanta {

void OrvantaFrame::SetFrameIcons()
{
    const wxIconBundle icons = LoadAppIcons();
    if (icons.IsOk()) {
        SetIcons(icons);
    }
}

// Field 0 takes the running messages and field 1 the connection state. Negative widths are shares
// of the space the fixed fields leave, so -2, the only one here, gives field 0 all of it.
void OrvantaFrame::BuildStatusBar()
{
    CreateStatusBar(4, wxSTB_DEFAULT_STYLE, 0, "status_line");
    const int widths[4] = {-2, DipScale(180, this), DipScale(160, this), DipScale(200, this)};
    SetStatusWidths(4, widths);
    SetStatusText("Disconnected", 1);
}

// Adding order is screen order, top to bottom: notices, progress strip, summary, notebook.
// SetMinimumSize has to come last because it measures the summary panel and the notebook's tabs;
// it also reads the status bar, so BuildStatusBar must have run before this.
void OrvantaFrame::BuildClientArea()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    BuildLoadNotice(*frameSizer);
    watch->BuildNotice(*frameSizer);
    BuildProgressStrip(*frameSizer);
    BuildPanels(*frameSizer);
    SetSizer(frameSizer);
    SetMinimumSize();
}

void OrvantaFrame::SetMinimumSize()
{
    // Wide enough for the status line's three fixed fields beside a typical
    // message and for the page tabs; tall enough for the summary, the tabs
    // and a page that still shows the filter and some rows. Never more than
    // the screen has.
    int fixedFields = 0;
    // The same three widths as in BuildStatusBar; change both together. Unscaled they come to 540,
    // and the 64 margin makes 604 plus the sample message.
    for (const int width : {180, 160, 200}) {
        fixedFields += DipScale(width, this);
    }
    // Measured in the status bar's own font, so the minimum follows the font the user's system
    // gives it.
    const int message = GetStatusBar()->GetTextExtent("Profile captured (1000 classifiers).").GetWidth();
    int tabs = 0;
    for (std::size_t page = 0; page < notebook->GetPageCount(); ++page) {
        tabs += notebook->GetTextExtent(notebook->GetPageText(page)).GetWidth() + DipScale(32, this);
    }
    // The margin covers every field's borders and, on Windows, the size grip
    // in the last field.
    const int width = std::max(fixedFields + message + DipScale(64, this), tabs);
    // Tabs 40, a page with the filter and a few rows 200, the notice of a file
    // read with warnings 48.
    const int height = summaryPanel->GetMinSize().GetHeight() + DipScale(40 + 200 + 48, this);

    // A window that is on no display gives wxNOT_FOUND; the first display stands in for it.
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    // The limit below is set on the client area, but the whole window has to fit the screen, so
    // borders and title bar come off first. With a screen 1366 wide and decorations of 16, the
    // client width asked for is at most 1350.
    const wxSize decorations = GetSize() - GetClientSize();
    SetMinClientSize(wxSize(std::min(width, screen.GetWidth() - decorations.GetWidth()),
                            std::min(height, screen.GetHeight() - decorations.GetHeight())));
}

void OrvantaFrame::BuildProgressStrip(wxBoxSizer& frameSizer)
{
    progressPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    progressPanel->SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxEXPAND | wxALL, DipScale(16, this));

    // Without auto-resize a new text leaves the label's size alone; its width comes from the
    // sizer.
    progressLabel = new wxStaticText(progressPanel, wxID_ANY, "Starting the profiler...", wxDefaultPosition,
                                     wxDefaultSize, wxST_NO_AUTORESIZE, "staticText");
    progressLabel->SetForegroundColour(PaletteColour(ThemePalette::text));
    inner->Add(progressLabel, 0, wxEXPAND | wxBOTTOM, DipScale(8, this));

    progressGauge = new wxGauge(progressPanel, wxID_ANY, 1200, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                                wxDefaultValidator, "gauge");
    // The name assistive technology reads out.
    progressGauge->SetName("Profiling progress");
    RecolourProgressGauge();
    inner->Add(progressGauge, 0, wxEXPAND);

    progressPanel->SetSizer(outer);
    frameSizer.Add(progressPanel, 0, wxEXPAND);
    // Starts hidden, and a hidden window takes no room in the sizer, so the summary sits at the
    // top until the strip is shown.
    progressPanel->Hide();
}

void OrvantaFrame::BuildPanels(wxBoxSizer& frameSizer)
{
    summaryPanel = new SummaryPanel(this);
    frameSizer.Add(summaryPanel, 0, wxEXPAND);

    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    // The callbacks run later, from the table's context menu, and use the frame through this. Both
    // methods ask the user before anything is deleted.
    tablePage = new TableView(
        notebook, [this](const Classifier& classifier) { KillAll(classifier); },
        [this](const Classifier& classifier) { KillPercentage(classifier); });
    piePage = new PieChartPanel(notebook);
    barPage = new BarChartPanel(notebook);
    treemapPage = new TreemapPanel(notebook);
    scatterPage = new ScatterPanel(notebook);

    watchPage = watch->CreatePage(notebook);
    historyPage = history->CreatePage(notebook);
    findingsPage =
        new FindingsPanel(notebook, [this](FindingAction action, const std::optional<Classifier>& classifier) {
            RunFindingAction(action, classifier);
        });

    // This order fixes each page's index: Table is 0, Findings 7.
    AddPage(tablePage, *tablePage, "Table");
    AddPage(piePage, *piePage, "Pie chart");
    AddPage(barPage, *barPage, "Bar chart");
    AddPage(treemapPage, *treemapPage, "Treemap");
    AddPage(scatterPage, *scatterPage, "Scatter plot");
    AddPage(watchPage, *watchPage, "Watch");
    AddPage(historyPage, *historyPage, "History");
    AddPage(findingsPage, *findingsPage, "Findings");
    frameSizer.Add(notebook, 1, wxEXPAND);
}

// Callers pass the same object twice, as window and as drawing. The notebook owns the page;
// pageDrawings only points to it. Adding every page through here keeps an entry's position equal
// to its notebook index, which the menu item also gets.
void OrvantaFrame::AddPage(wxWindow* page, IPageDrawing& drawing, const wxString& label)
{
    notebook->AddPage(page, label);
    pageDrawings.push_back(&drawing);
    AddPageMenuItem(notebook->GetPageCount() - 1);
}

// Does nothing when the strip is already hidden, so callers need not check. Otherwise the summary
// comes back in its place, and Layout is needed because hiding and showing children does not
// rearrange the sizer.
void OrvantaFrame::HideProgressStrip()
{
    if (progressPanel->IsShown()) {
        progressPanel->Hide();
        summaryPanel->Show();
        Layout();
    }
}

}  // namespace Orvanta
