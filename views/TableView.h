#pragma once

#include "report/ProfileReport.h"
#include "views/PageDrawing.h"
#include "views/logic/TableFilter.h"
#include "views/logic/TableColumnProvider.h"
#include "views/logic/TableModel.h"
#include "views/logic/TableRows.h"
#include "views/logic/TableRunColumns.h"
#include "views/logic/TableSort.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxGraphicsContext;
class wxCommandEvent;
class wxListEvent;
class wxMenu;
class wxStaticText;
class wxTextCtrl;

namespace Orvanta {

// The "Table" page: every classifier of the report on display as one row of
// a sortable, filterable virtual list, with a filter box above it and a
// context menu that copies the classifier, narrows the table to its family or
// starts one of the kill actions through the callbacks the frame supplies.
// Any number of rows can be selected; the selection stays on its classifiers
// through sorting, filtering and new reports.
class TableView : public wxPanel, public IPageDrawing {
public:
    using KillCallback = std::function<void(const Classifier&)>;

    // The context menu's command ids.
    static constexpr int ID_COPY_CLASSIFIER = 7000;
    static constexpr int ID_SHOW_FAMILY = 7001;
    static constexpr int ID_KILL_ALL = 7002;
    static constexpr int ID_KILL_PERCENTAGE = 7003;
    static constexpr int ID_SHOW_SCRIPTS = 7004;
    static constexpr int ID_PAUSE_AGENTS = 7005;
    static constexpr int ID_SLOW_TIMER = 7006;

    class VirtualList;

    TableView(wxWindow* parent, KillCallback onKillAll, KillCallback onKillPercentage);
    ~TableView() override;

    // A new report: the page keeps a copy, or shares the one given.
    void SetReport(const ProfileReport& newReport);
    void SetReport(std::shared_ptr<const ProfileReport> newReport);
    void ApplyTheme();
    // The time columns' headers and cells in the unit now in force (View >
    // Units): the table's two, the change per tick, Median and Spread.
    void ShowTimeUnit();

    // Filters and sorts the report's rows again, then hands the list the new
    // number of rows, puts the selection back on its classifier and repaints.
    void RebuildRows();

    // The text of one cell; empty for an index outside the rows or the
    // columns. Columns count in the list's order, as every column number of
    // the page does.
    wxString CellText(long row, long column) const;
    // The hover text of a row: that it combines rows the engine listed more
    // than once for its classifier (the name cell says "listed N times"),
    // and that its agents died or were born during the capture (the name
    // cell is marked incomplete); empty for an ordinary row or none.
    wxString RowNote(long row) const;
    // The hover text of a row: its note, after a line with its classifier and
    // name when the list is scrolled sideways (they are out of view then);
    // empty for none.
    wxString RowTip(long row, bool scrolledSideways) const;

    // Each column's header text and whether its cells are right-aligned, in
    // the list's order (the provided columns after the nine).
    struct ColumnHeading {
        wxString text;
        bool rightAligned = false;
    };
    std::vector<ColumnHeading> ColumnHeadings() const;

    // A clean picture of the table (TableViewImage.cpp): every column's
    // header and the rows from the first in view, without the filter strip
    // or the selection, as wide as all the columns.
    void DrawPage(wxGraphicsContext& gc, const wxSize& size) override;
    wxSize PictureSize(const wxSize& shown) const override;

    // The tooltip of a column's header: the table's own, or the provided
    // column's; empty for none.
    std::string HeaderTooltip(int column) const;

    // A click on a column header: the sort rule, then a rebuild.
    void SortByColumn(int column);

    // The context menu for a row (which becomes menuRow), with the kill
    // entries enabled and bound only for an eligible classifier. Null when the
    // row is outside the rows. Shown by the right-click handler.
    std::unique_ptr<wxMenu> CreateContextMenu(long row);
    // Entries that the window adds at the end of the context menu; their
    // commands go on to the page's parents.
    void SetContextMenuExtension(std::function<void(wxMenu&)> extension) { extendMenu = std::move(extension); }
    // The row's other actions: what its classifier runs (any classifier
    // without a wildcard) and the changes that undo (for the classifiers a
    // kill may touch). Entries without a callback are left out.
    struct RowActions {
        KillCallback showScripts;
        KillCallback pauseAgents;
        KillCallback slowTimer;
    };
    void SetRowActions(RowActions actions) { rowActions = std::move(actions); }

    // Columns shown after the nine, from outside the table (none: just the
    // nine). Takes effect with the next SetReport, which the caller makes.
    // Provided columns (the change columns of a comparison) come right after
    // "Name", where they stay in view in a window of the usual size.
    void SetColumnProvider(std::shared_ptr<const ITableColumnProvider> provider);
    const ITableColumnProvider* ColumnProvider() const { return columnProvider.get(); }

    // Each classifier's change in agents per hour (from History's runs of the
    // world, or a watch): a "Growth/h" column; empty for none. The tooltip is
    // its header's, saying which of them; empty for the general one.
    void SetAgentGrowth(ByClassifier<double> perHour, std::string tooltip = {});
    // Each classifier's time per tick over repeated runs: "Median" and
    // "Spread" columns; empty for none.
    void SetRunSpread(ByClassifier<TimeSpread> spread);
    const TableRunColumns& RunColumns() const { return *runColumns; }

    // The list column that shows column n of the page's own numbering (the
    // nine, then the provided ones, then the run columns), or -1.
    int ListColumnOf(int column) const;

    // Narrows the table to exactly one family, or (with none) shows every
    // family again.
    void SetFamilyFilter(std::optional<std::int32_t> family);

    // What narrows the rows now, and a listener told after every rebuild
    // that changed it (a keystroke in the filter box, a family shown or
    // cleared), for the pages that follow the table's filters.
    TableRowFilter RowFilter() const;
    void SetFilterListener(std::function<void(const TableRowFilter&)> listener)
    {
        filterListener = std::move(listener);
    }

    // Selects exactly the row of the classifier, focuses it and scrolls it
    // into view; returns it. -1, and the selection as it was, when the
    // filters hide the classifier or the report lacks it.
    long SelectClassifier(const Classifier& classifier);

    // The rows on display: each made from its report row when asked for.
    class ShownRows {
    public:
        ShownRows(const TableModel& source, const std::vector<std::uint32_t>& shown) : model(source), rows(shown) {}
        std::size_t size() const { return rows.size(); }
        bool empty() const { return rows.empty(); }
        TableRow operator[](std::size_t row) const { return model.Row(rows[row]); }
        // The row's position in the report.
        std::uint32_t ReportRow(std::size_t row) const { return rows[row]; }

    private:
        const TableModel& model;
        const std::vector<std::uint32_t>& rows;
    };
    ShownRows Rows() const { return ShownRows(model, rows); }
    TableRow RowAt(long row) const;
    const ProfileReport& Report() const { return model.Report(); }
    const wxString& FilterText() const { return filterText; }
    std::optional<std::int32_t> FamilyFilter() const { return familyFilter; }
    // The sorted column as a list column.
    TableSortOrder SortOrder() const;
    int MenuRow() const { return menuRow; }
    // The selected row, or -1: the focused row when it is selected, else the
    // first selected one.
    long SelectedRow() const;
    // Every selected row, in display order. Asks the list no more than the
    // selection needs: nothing for no selection, one answer for all.
    std::vector<long> SelectedRows() const;
    VirtualList* List() const { return list; }
    wxTextCtrl* FilterBox() const { return filterBox; }
    wxStaticText* FilterLabel() const { return filterLabel; }
    // Shown while a family filter is on; a click clears it.
    wxButton* FamilyButton() const { return familyButton; }
    // Shown in the list while the filters leave no row of a report that has
    // rows.
    wxStaticText* NoMatchNote() const { return noMatchNote; }
    // How many rebuilds have run; lets tests see that one action rebuilt once.
    unsigned RebuildCount() const { return rebuildCount; }

private:
    void OnFilterText(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnCopyClassifier(wxCommandEvent& event);
    void OnShowFamily(wxCommandEvent& event);
    void OnClearFamily(wxCommandEvent& event);
    bool MenuRowValid() const;
    // The report rows of the selection (in display order) and of the focused
    // row, for putting them back after the rows change.
    struct KeptSelection {
        std::vector<std::uint32_t> reportRows;
        std::optional<std::uint32_t> focused;
    };
    KeptSelection KeepSelection() const;
    // Selects exactly the shown rows whose report row the rule picks, focuses
    // the row of the focused report row (or the first selected) and scrolls
    // it into view.
    // keepTop leaves the view at the top of the rows (a new report shows its
    // top offenders) instead of scrolling to the focused row.
    template <typename Picks>
    void Reselect(Picks picks, std::optional<std::uint32_t> focused, bool keepTop = false);
    long FocusedRow() const;
    // Filters and sorts the rows and hands the list their number, with no
    // regard to the selection.
    void BuildAndShowRows();
    void ShowFamilyButton();
    void ShowNoMatchNote();
    // The page's numbering of a list column, or -1.
    int ColumnAtList(long listColumn) const;
    // The header of a column of the page's numbering without a unit; empty
    // for -1.
    std::string PlainHeader(int column) const;
    // Puts the list's columns in line with the provided and run columns
    // (their order: the nine, with the provided ones after "Name", then the
    // run columns), keeping the widths of the columns that stay.
    void SyncColumns();
    void ShowSortColumn();

    KillCallback onKillAll;
    KillCallback onKillPercentage;
    std::function<void(wxMenu&)> extendMenu;
    std::function<void(const TableRowFilter&)> filterListener;
    TableRowFilter toldFilter;  // the filter the listener was last told of
    RowActions rowActions;
    std::shared_ptr<const ITableColumnProvider> columnProvider;
    std::shared_ptr<TableRunColumns> runColumns;
    std::vector<int> listColumns;  // the page's column number of each list column
    wxString sortedHeader;         // the sorted column's header, to find it again when columns change
    TableModel model;              // the report on display, ready for rebuilds
    std::vector<std::uint32_t> rows;
    wxString filterText;
    std::optional<std::int32_t> familyFilter;
    int sortColumn = 8;
    bool sortAscending = false;
    int menuRow = -1;
    unsigned rebuildCount = 0;
    std::vector<unsigned char> picked;  // scratch: one flag per report row

    wxStaticText* filterLabel = nullptr;
    wxTextCtrl* filterBox = nullptr;
    wxButton* familyButton = nullptr;
    VirtualList* list = nullptr;
    wxStaticText* noMatchNote = nullptr;
};

}  // namespace Orvanta
