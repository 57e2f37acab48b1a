#include "views/TableView.h"

#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/TableViewList.h"
#include "views/logic/TableColumns.h"
#include "views/logic/TableMenuRules.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

TableView::TableView(wxWindow* parent, KillCallback killAll, KillCallback killPercentage)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      onKillAll(std::move(killAll)),
      onKillPercentage(std::move(killPercentage))
{
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    filterLabel = new wxStaticText(this, wxID_ANY, "Filter:", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    strip->Add(filterLabel, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, DipScale(6, this));
    filterBox =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    filterBox->SetHint("Classifier or agent name");
    strip->Add(filterBox, 1, wxEXPAND | wxRIGHT, DipScale(6, this));

    list = new VirtualList(this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(strip, 0, wxEXPAND | wxTOP | wxBOTTOM, DipScale(4, this));
    sizer->Add(list, 1, wxEXPAND | wxALL, DipScale(2, this));
    SetSizer(sizer);

    list->Bind(wxEVT_LIST_COL_CLICK, &TableView::OnColumnClick, this);
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &TableView::OnItemRightClick, this);
    filterBox->Bind(wxEVT_TEXT, &TableView::OnFilterText, this);
    Bind(wxEVT_MENU, &TableView::OnCopyClassifier, this, ID_COPY_CLASSIFIER);
    Bind(wxEVT_MENU, &TableView::OnShowFamily, this, ID_SHOW_FAMILY);

    ApplyTheme();
}

TableView::~TableView() = default;

void TableView::SetReport(const ProfileReport& newReport)
{
    model.SetReport(newReport);
    RebuildRows();
}

void TableView::RebuildRows()
{
    const wxScopedCharBuffer filter = filterText.utf8_str();
    model.BuildRows(std::string_view(filter.data(), filter.length()), SortOrder(), rows);
    ++rebuildCount;
    list->SetItemCount(static_cast<long>(rows.size()));
    list->Refresh();
}

wxString TableView::CellText(long row, long column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 || column >= tableColumnCount) {
        return wxString();
    }
    const std::string text = TableCellText(rows[static_cast<std::size_t>(row)], static_cast<int>(column));
    return column == 1 ? DisplayText(text) : wxString::FromAscii(text.c_str());
}

void TableView::SortByColumn(int column)
{
    const TableSortOrder order = ClickColumn(SortOrder(), column);
    sortColumn = order.column;
    sortAscending = order.ascending;
    RebuildRows();
}

void TableView::ApplyTheme()
{
    if (IsDarkMode()) {
        const wxColour panel = PaletteColour(ThemePalette::panelBackground);
        const wxColour window = PaletteColour(ThemePalette::windowBackground);
        const wxColour text = PaletteColour(ThemePalette::text);
        SetBackgroundColour(panel);
        SetForegroundColour(text);
        filterLabel->SetForegroundColour(text);
        filterBox->SetBackgroundColour(window);
        filterBox->SetForegroundColour(text);
        list->SetBackgroundColour(window);
        list->SetForegroundColour(text);
    } else {
        // No colour set: the system's colours show. The list goes back to
        // the colours it was made with, which are its system colours.
        SetBackgroundColour(wxNullColour);
        SetForegroundColour(wxNullColour);
        filterLabel->SetForegroundColour(wxNullColour);
        filterBox->SetBackgroundColour(wxNullColour);
        filterBox->SetForegroundColour(wxNullColour);
        list->UseDefaultColours();
    }
    list->Refresh();
    Refresh();
}

std::unique_ptr<wxMenu> TableView::CreateContextMenu(long row)
{
    menuRow = row >= 0 && row < static_cast<long>(rows.size()) ? static_cast<int>(row) : -1;
    if (!MenuRowValid()) {
        return nullptr;
    }
    const Classifier classifier = rows[static_cast<std::size_t>(menuRow)].classifier;
    const bool eligible = IsKillEligible(classifier);

    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_COPY_CLASSIFIER, "Copy classifier");
    menu->Append(ID_SHOW_FAMILY, "Show only this family");
    menu->AppendSeparator();
    menu->Append(ID_KILL_ALL, "Kill All")->Enable(eligible);
    menu->Append(ID_KILL_PERCENTAGE, "Kill Percentage...")->Enable(eligible);
    if (eligible) {
        menu->Bind(
            wxEVT_MENU,
            [this, classifier](wxCommandEvent&) {
                if (onKillAll) {
                    onKillAll(classifier);
                }
            },
            ID_KILL_ALL);
        menu->Bind(
            wxEVT_MENU,
            [this, classifier](wxCommandEvent&) {
                if (onKillPercentage) {
                    onKillPercentage(classifier);
                }
            },
            ID_KILL_PERCENTAGE);
    }
    return menu;
}

bool TableView::MenuRowValid() const
{
    return menuRow >= 0 && static_cast<std::size_t>(menuRow) < rows.size();
}

void TableView::OnFilterText(wxCommandEvent& event)
{
    filterText = filterBox->GetValue();
    RebuildRows();
    event.Skip();
}

void TableView::OnColumnClick(wxListEvent& event)
{
    SortByColumn(event.GetColumn());
}

void TableView::OnItemRightClick(wxListEvent& event)
{
    std::unique_ptr<wxMenu> menu = CreateContextMenu(event.GetIndex());
    if (menu) {
        PopupMenu(menu.get());
    }
}

void TableView::OnCopyClassifier(wxCommandEvent&)
{
    if (!MenuRowValid()) {
        return;
    }
    const std::string key = rows[static_cast<std::size_t>(menuRow)].classifier.ToString();
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromAscii(key.c_str())));
        wxTheClipboard->Close();
    }
}

void TableView::OnShowFamily(wxCommandEvent&)
{
    if (!MenuRowValid()) {
        return;
    }
    const std::string text = FamilyFilterText(rows[static_cast<std::size_t>(menuRow)].classifier);
    filterBox->ChangeValue(wxString::FromAscii(text.c_str()));
    filterText = filterBox->GetValue();
    RebuildRows();
}
