// The pages from the keyboard (View > one entry per page with Ctrl+1...,
// Ctrl+Tab and Ctrl+Shift+Tab), and the chart pages linked to the table: they
// follow its filters, and a click on an item selects its row there.

#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "views/BarChartPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"
#include "views/logic/ChartFilter.h"

#include <wx/menu.h>
#include <wx/notebook.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Orvanta {

namespace {

wxMenu* ViewMenu(wxMenuBar& menuBar)
{
    wxMenu* menu = nullptr;
    menuBar.FindItem(ID_NEXT_PAGE, &menu);
    return menu;
}

}  // namespace

void OrvantaFrame::AddPageMenuItem(std::size_t page)
{
    wxMenuBar* menuBar = GetMenuBar();
    wxMenu* view = menuBar != nullptr ? ViewMenu(*menuBar) : nullptr;
    const int id = ID_PAGE_FIRST + static_cast<int>(page);
    if (view == nullptr || id > ID_PAGE_LAST) {
        return;
    }
    // Before the separator above Next page, so that the entries keep the
    // notebook's order; the first nine have Ctrl and their number.
    std::size_t before = 0;
    view->FindChildItem(ID_NEXT_PAGE, &before);
    wxString label = notebook->GetPageText(page);
    label.Replace("&", "&&");
    if (page < 9) {
        label += wxString::Format("\tCtrl+%zu", page + 1);
    }
    view->Insert(before - 1, id, label);
}

void OrvantaFrame::BindPageCommands()
{
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { ShowPage(static_cast<std::size_t>(event.GetId() - ID_PAGE_FIRST)); },
        ID_PAGE_FIRST, ID_PAGE_LAST);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { StepPage(1); }, ID_NEXT_PAGE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { StepPage(-1); }, ID_PREVIOUS_PAGE);
}

bool OrvantaFrame::HandlePageKey(const wxKeyEvent& event)
{
#ifdef __WXGTK__
    if (event.GetKeyCode() == WXK_TAB && event.ControlDown() && !event.AltDown()) {
        StepPage(event.ShiftDown() ? -1 : 1);
        return true;
    }
#else
    // The menu's accelerators carry them.
    (void)event;
#endif
    return false;
}

void OrvantaFrame::ShowPage(std::size_t page)
{
    if (page < notebook->GetPageCount()) {
        notebook->SetSelection(page);
    }
}

void OrvantaFrame::StepPage(int step)
{
    const auto count = static_cast<int>(notebook->GetPageCount());
    if (count == 0) {
        return;
    }
    const int current = std::max(notebook->GetSelection(), 0);
    ShowPage(static_cast<std::size_t>(((current + step) % count + count) % count));
}

void OrvantaFrame::LinkChartPages()
{
    const std::array<ChartPanel*, 4> charts{piePage, barPage, treemapPage, scatterPage};
    for (ChartPanel* chart : charts) {
        chart->SetItemActions([this](const Classifier& classifier) { SelectChartItem(classifier); },
                              [this, chart](const Classifier& classifier, const wxPoint& point) {
                                  ShowChartItemMenu(*chart, classifier, point);
                              });
    }
    treemapPage->SetZoomLostListener([this](const std::string& text) { SetStatusText(wxString::FromUTF8(text), 0); });
    const auto chartInView = [this, charts] {
        const wxWindow* shown = notebook->GetCurrentPage();
        return std::find(charts.begin(), charts.end(), shown) != charts.end();
    };
    tablePage->SetFilterListener([this, chartInView](const TableRowFilter&) {
        if (chartInView()) {
            ShowChartPages();
        } else {
            chartPagesStale = true;
        }
    });
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this, chartInView](wxBookCtrlEvent& event) {
        if (chartPagesStale && chartInView()) {
            ShowChartPages();
        }
        event.Skip();
    });
}

void OrvantaFrame::ShowChartPages()
{
    chartPagesStale = false;
    const ChartPart& part = chartParts.Of(report, tablePage->RowFilter());
    piePage->SetReport(*part.report);
    barPage->SetReport(*part.report);
    scatterPage->SetReport(*part.report);
    // The treemap keeps its tree and drawing while this is the part it shows.
    treemapPage->SetReport(part.report);
    for (ChartPanel* chart : std::array<ChartPanel*, 4>{piePage, barPage, treemapPage, scatterPage}) {
        chart->SetPartNote(part.note);
    }
}

void OrvantaFrame::SelectChartItem(const Classifier& classifier)
{
    const std::string key = classifier.ToString();
    if (tablePage->SelectClassifier(classifier) >= 0) {
        SetStatusText(wxString::FromUTF8("Selected " + key + " in the table."), 0);
    } else {
        SetStatusText(wxString::FromUTF8(key + " isn't among the table's rows."), 0);
    }
}

void OrvantaFrame::ShowChartItemMenu(wxWindow& page, const Classifier& classifier, const wxPoint& point)
{
    const long row = tablePage->SelectClassifier(classifier);
    if (row < 0) {
        SelectChartItem(classifier);
        return;
    }
    const std::unique_ptr<wxMenu> menu = tablePage->CreateContextMenu(row);
    if (!menu) {
        return;
    }
    // The menu's commands are the table's: what the menu's own handlers
    // don't take goes to the table, and from it up to the frame.
    menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (!tablePage->GetEventHandler()->SafelyProcessEvent(event)) {
            event.Skip();
        }
    });
    page.PopupMenu(menu.get(), point);
}

}  // namespace Orvanta
