#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableModel.h"
#include "views/logic/TableRows.h"
#include "views/logic/TableSort.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxCommandEvent;
class wxListEvent;
class wxMenu;
class wxStaticText;
class wxTextCtrl;

// The "Table" page: every classifier of the report on display as one row of
// a sortable, filterable virtual list, with a filter box above it and a
// context menu that copies the classifier, narrows the table to its family or
// starts one of the kill actions through the callbacks the frame supplies.
class TableView : public wxPanel {
public:
    using KillCallback = std::function<void(const Classifier&)>;

    // The context menu's command ids.
    static constexpr int ID_COPY_CLASSIFIER = 7000;
    static constexpr int ID_SHOW_FAMILY = 7001;
    static constexpr int ID_KILL_ALL = 7002;
    static constexpr int ID_KILL_PERCENTAGE = 7003;

    class VirtualList;

    TableView(wxWindow* parent, KillCallback onKillAll, KillCallback onKillPercentage);
    ~TableView() override;

    void SetReport(const ProfileReport& newReport);
    void ApplyTheme();

    // Filters and sorts the report's rows again, then hands the list the new
    // number of rows and repaints it.
    void RebuildRows();

    // The text of one cell; empty for an index outside the rows or a column
    // outside 0 to 8.
    wxString CellText(long row, long column) const;

    // A click on a column header: the sort rule, then a rebuild.
    void SortByColumn(int column);

    // The context menu for a row (which becomes menuRow), with the kill
    // entries enabled and bound only for an eligible classifier. Null when the
    // row is outside the rows. Shown by the right-click handler.
    std::unique_ptr<wxMenu> CreateContextMenu(long row);

    const std::vector<TableRow>& Rows() const { return rows; }
    const wxString& FilterText() const { return filterText; }
    TableSortOrder SortOrder() const { return TableSortOrder{sortColumn, sortAscending}; }
    int MenuRow() const { return menuRow; }
    VirtualList* List() const { return list; }
    wxTextCtrl* FilterBox() const { return filterBox; }
    wxStaticText* FilterLabel() const { return filterLabel; }
    // How many rebuilds have run; lets tests see that one action rebuilt once.
    unsigned RebuildCount() const { return rebuildCount; }

private:
    void OnFilterText(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnCopyClassifier(wxCommandEvent& event);
    void OnShowFamily(wxCommandEvent& event);
    bool MenuRowValid() const;

    KillCallback onKillAll;
    KillCallback onKillPercentage;
    TableModel model;  // the page's own copy of the report, ready for rebuilds
    std::vector<TableRow> rows;
    wxString filterText;
    int sortColumn = 8;
    bool sortAscending = false;
    int menuRow = -1;
    unsigned rebuildCount = 0;

    wxStaticText* filterLabel = nullptr;
    wxTextCtrl* filterBox = nullptr;
    VirtualList* list = nullptr;
};
