/*
 * Shows a report's classifiers in a virtual list: rows maps list rows to indexes in the report,
 * and listColumns maps list columns to table column numbers. Those numbers run in three blocks:
 * the table's own from 0, the provider's from tableColumnCount, then the run columns. A new
 * report, filter or sort order rebuilds rows and repaints the list, and cell texts are looked up
 * through both maps. The list keeps its selection by position, so SetReport and RebuildRows save
 * it with KeepSelection before the rebuild and restore it with Reselect afterwards.
 */
#include "views/TableView.h"

#include "report/CaptureTurnover.h"
#include "report/KillEligibility.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/TableViewList.h"
#include "views/logic/RepeatedRowText.h"
#include "views/logic/TableColumns.h"
#include "views/logic/TimeUnits.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace Orvanta {

namespace {

// A classifier as a value that orders, for looking classifiers up.
std::tuple<std::int32_t, std::int32_t, std::int32_t> ClassifierOrderKey(const Classifier& classifier)
{
    // Tuples compare from the left, so 2, 1, 9 comes before 2, 3, 1. SetReport sorts and searches
    // by this same key, as a binary search requires.
    return {classifier.family, classifier.genus, classifier.species};
}

}  // namespace

TableView::TableView(wxWindow* parent, KillCallback killAll, KillCallback killPercentage)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      onKillAll(std::move(killAll)),
      onKillPercentage(std::move(killPercentage)),
      runColumns(std::make_shared<TableRunColumns>())
{
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    filterLabel = new wxStaticText(this, wxID_ANY, "Filter:", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    strip->Add(filterLabel, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, DipScale(6, this));
    filterBox =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    filterBox->SetHint("Classifier or agent name");
    strip->Add(filterBox, 1, wxEXPAND | wxRIGHT, DipScale(6, this));
    // Starts hidden and without a label, as there is no family filter yet; ShowFamilyButton gives
    // it both.
    familyButton = new wxButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                wxDefaultValidator, "familyFilter");
    familyButton->SetToolTip("Show every family again");
    familyButton->Hide();
    strip->Add(familyButton, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, DipScale(6, this));

    list = new VirtualList(this);
    // Starts as a one-to-one map, list column 3 showing table column 3, until SyncColumns puts
    // other columns in between.
    for (int column = 0; column < tableColumnCount; ++column) {
        listColumns.push_back(column);
    }
    // The note waits hidden in the page and goes into the list while shown:
    // the toolkit's list moves every child of its rows' window as it
    // scrolls, and moving a hidden one makes GTK complain each time.
    noMatchNote = new wxStaticText(this, wxID_ANY, "No classifiers match the filter.", wxDefaultPosition, wxDefaultSize,
                                   0, "noMatch");
    noMatchNote->Hide();
    list->SetNote(noMatchNote);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(strip, 0, wxEXPAND | wxTOP | wxBOTTOM, DipScale(4, this));
    sizer->Add(list, 1, wxEXPAND | wxALL, DipScale(2, this));
    SetSizer(sizer);

    list->Bind(wxEVT_LIST_COL_CLICK, &TableView::OnColumnClick, this);
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &TableView::OnItemRightClick, this);
    filterBox->Bind(wxEVT_TEXT, &TableView::OnFilterText, this);
    familyButton->Bind(wxEVT_BUTTON, &TableView::OnClearFamily, this);
    // These two entries are handled here by their ids and work on menuRow. The other entries are
    // bound on each menu as it is made, with the classifier they act on.
    Bind(wxEVT_MENU, &TableView::OnCopyClassifier, this, ID_COPY_CLASSIFIER);
    Bind(wxEVT_MENU, &TableView::OnShowFamily, this, ID_SHOW_FAMILY);

    // Needs listColumns filled, as it looks up the sorted column's place in the list there.
    ShowSortColumn();
    ApplyTheme();
}

TableView::~TableView() = default;

void TableView::SetReport(const ProfileReport& newReport)
{
    // Handed the report the model already holds, it shares that one again; another report is
    // copied once into a shared one.
    if (&newReport == &model.Report()) {
        SetReport(model.SharedReport());
        return;
    }
    SetReport(std::make_shared<const ProfileReport>(newReport));
}

void TableView::SetReport(std::shared_ptr<const ProfileReport> newReport)
{
    // The same classifiers stay selected in the new report, as far as it has
    // them.
    const KeptSelection kept = KeepSelection();
    // This refers to the old report. Its row indexes mean nothing in the new one, so the selection
    // is turned into classifier values before the model changes.
    const std::vector<ClassifierStats>& before = model.Report().classifiers;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> selected;
    selected.reserve(kept.reportRows.size());
    for (const std::uint32_t row : kept.reportRows) {
        selected.push_back(ClassifierOrderKey(before[row].classifier));
    }
    std::sort(selected.begin(), selected.end());
    std::optional<Classifier> focused;
    if (kept.focused) {
        focused = before[*kept.focused].classifier;
    }

    // The model goes first, as the run columns take the shared report from it. SyncColumns follows
    // before the rows are built, because it may move the sorted column or give the sort up.
    model.SetReport(std::move(newReport));
    runColumns->SetReport(model.SharedReport());
    SyncColumns();
    rows.clear();
    BuildAndShowRows();
    const std::vector<ClassifierStats>& after = model.Report().classifiers;
    // The first row with the focused classifier takes the focus; if the new report lacks it,
    // Reselect falls back to the first selected row.
    std::optional<std::uint32_t> focusedRow;
    if (focused) {
        for (std::size_t i = 0; i < after.size() && !focusedRow; ++i) {
            if (after[i].classifier == *focused) {
                focusedRow = static_cast<std::uint32_t>(i);
            }
        }
    }
    Reselect(
        [&](std::uint32_t row) {
            return !selected.empty() &&
                   std::binary_search(selected.begin(), selected.end(), ClassifierOrderKey(after[row].classifier));
        },
        focusedRow, true);
    // A new report shows its top rows, whatever the last one was scrolled to.
    if (!rows.empty()) {
        list->EnsureVisible(0);
    }
}

long TableView::FocusedRow() const
{
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // A focus beyond the current rows counts as none, so callers can use the result as an index
    // into rows once it is not -1.
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? row : -1;
}

long TableView::SelectedRow() const
{
    if (list->GetSelectedItemCount() == 0) {
        return -1;
    }
    const long focused = FocusedRow();
    // The focused row wins when it is selected itself, else the first selected row. With rows 2, 5
    // and 7 selected, a focus on 5 gives 5 and a focus on 3 gives 2.
    if (focused >= 0 && list->GetItemState(focused, wxLIST_STATE_SELECTED) != 0) {
        return focused;
    }
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? row : -1;
}

std::vector<long> TableView::SelectedRows() const
{
    // Looking for a selected row tests every row after the one before: stop
    // at the last selected one, and ask nothing when none or all are.
    const long count = std::min<long>(list->GetSelectedItemCount(), static_cast<long>(rows.size()));
    std::vector<long> selected;
    if (count <= 0) {
        return selected;
    }
    selected.reserve(static_cast<std::size_t>(count));
    if (count == static_cast<long>(rows.size())) {
        for (long row = 0; row < count; ++row) {
            selected.push_back(row);
        }
        return selected;
    }
    // The search starts after the row it is given, so -1 begins at row 0. With rows 1 and 4 of
    // 1000 selected, the loop ends at row 4 and the 995 rows behind it are not tested.
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
         row >= 0 && static_cast<std::size_t>(row) < rows.size();
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        selected.push_back(row);
        if (static_cast<long>(selected.size()) == count) {
            break;
        }
    }
    return selected;
}

TableRow TableView::RowAt(long row) const
{
    // There is no range check here: the row must lie from 0 to rows.size() - 1, which callers test
    // first.
    return model.Row(rows[static_cast<std::size_t>(row)]);
}

TableView::KeptSelection TableView::KeepSelection() const
{
    KeptSelection kept;
    const std::vector<long> selected = SelectedRows();
    kept.reportRows.reserve(selected.size());
    for (const long row : selected) {
        kept.reportRows.push_back(rows[static_cast<std::size_t>(row)]);
    }
    // The focus is kept just for a selection. It may sit on a row that is not selected, and
    // Reselect then moves it to the first selected one.
    if (!selected.empty()) {
        const long focused = FocusedRow();
        if (focused >= 0) {
            kept.focused = rows[static_cast<std::size_t>(focused)];
        }
    }
    return kept;
}

void TableView::RebuildRows()
{
    const KeptSelection kept = KeepSelection();
    BuildAndShowRows();
    // Even with nothing to restore, Reselect runs, to clear whatever the list still marks by
    // position.
    if (kept.reportRows.empty()) {
        Reselect([](std::uint32_t) { return false; }, std::nullopt);
        return;
    }
    // One flag for each report row lets Reselect test a row with a single lookup, however many are
    // selected. The kept indexes stay valid because the report has not changed, just which rows
    // show and in what order.
    picked.assign(model.Report().classifiers.size(), 0);
    for (const std::uint32_t row : kept.reportRows) {
        picked[row] = 1;
    }
    Reselect([this](std::uint32_t row) { return picked[row] != 0; }, kept.focused);
    // Clearing keeps the vector's memory for the next rebuild, which runs with each change of the
    // filter text.
    picked.clear();
}

TableRowFilter TableView::RowFilter() const
{
    // The buffer has to live until the string has been copied from it, hence the named variable.
    const wxScopedCharBuffer filter = filterText.utf8_str();
    return TableRowFilter{std::string(filter.data(), filter.length()), familyFilter};
}

long TableView::SelectClassifier(const Classifier& classifier)
{
    // The search covers the rows on show: a classifier that the filter hides gives -1 and leaves
    // the selection as it was.
    const std::vector<ClassifierStats>& all = model.Report().classifiers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (all[rows[i]].classifier == classifier) {
            const std::uint32_t reportRow = rows[i];
            Reselect([reportRow](std::uint32_t row) { return row == reportRow; }, reportRow);
            return static_cast<long>(i);
        }
    }
    return -1;
}

void TableView::BuildAndShowRows()
{
    const TableRowFilter filter = RowFilter();
    model.BuildRows(filter, TableSortOrder{sortColumn, sortAscending}, rows);
    if (filterListener && !(filter == toldFilter)) {
        // Noted before the call, so a rebuild that the listener itself sets off does not report
        // the same filter to it again.
        toldFilter = filter;
        filterListener(filter);
    }
    // Columns beyond the table's own are sorted in a second step, over the rows the model has
    // built. With two provided columns, sort column tableColumnCount + 1 is the provider's column
    // 1 and tableColumnCount + 2 is run column 0.
    const int provided = columnProvider ? columnProvider->ColumnCount() : 0;
    if (sortColumn >= tableColumnCount + provided) {
        runColumns->Sort(rows, sortColumn - tableColumnCount - provided, sortAscending);
    } else if (columnProvider && sortColumn >= tableColumnCount) {
        columnProvider->Sort(rows, sortColumn - tableColumnCount, sortAscending);
    }
    ++rebuildCount;
    // A new count makes the list lay itself out again when idle, and paint
    // once more: a new order of as many rows needs only the repaint. The
    // header shows nothing of the rows (a new sort indicator repaints it).
    if (list->GetItemCount() != static_cast<long>(rows.size())) {
        list->SetItemCount(static_cast<long>(rows.size()));
    }
    ShowNoMatchNote();
    list->RefreshRows();
}

// Selects the shown rows whose report index picks accepts. The focus goes to the focused report
// row if it is among them, else to the first one. When none is accepted, the selection ends up
// empty and the focus is left alone.
template <typename Picks>
void TableView::Reselect(Picks picks, std::optional<std::uint32_t> focused, bool keepTop)
{
    // The list keeps its selection by position, and positions mean other rows
    // now: clear it (only when there is one), then select by report row.
    if (list->GetSelectedItemCount() > 0) {
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    }
    std::vector<long> found;
    long focusAt = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (picks(rows[i])) {
            found.push_back(static_cast<long>(i));
            if (focused && rows[i] == *focused) {
                focusAt = static_cast<long>(i);
            }
        }
    }
    if (found.empty()) {
        return;
    }
    // Item -1 means every item, so selecting all rows takes one call instead of one for each row.
    if (found.size() == rows.size()) {
        list->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    } else {
        for (const long row : found) {
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
    }
    if (focusAt < 0) {
        focusAt = found.front();
    }
    list->SetItemState(focusAt, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    // With keepTop the scroll position is left to the caller: SetReport goes to row 0 afterwards,
    // which scrolling to the focused row here would work against.
    if (!keepTop) {
        list->EnsureVisible(focusAt);
    }
}

wxString TableView::CellText(long row, long listColumn) const
{
    const int column = ColumnAtList(listColumn);
    // A position outside either map gives an empty text, so the lookups below need no further
    // checks.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0) {
        return wxString();
    }
    const std::uint32_t reportRow = rows[static_cast<std::size_t>(row)];
    // Provided and run columns answer by report row and by their own column number, counted from 0
    // within their block. Without a provider its block is empty, so columnProvider is not used
    // when it is null.
    if (column >= tableColumnCount) {
        const int provided = columnProvider ? columnProvider->ColumnCount() : 0;
        if (column >= tableColumnCount + provided) {
            return wxString::FromUTF8(runColumns->CellText(reportRow, column - tableColumnCount - provided));
        }
        return wxString::FromUTF8(columnProvider->CellText(reportRow, column - tableColumnCount));
    }
    const TableRow shown = RowAt(row);
    const std::string text =
        TimeColumnCellText(TableColumns()[static_cast<std::size_t>(column)].header, shown, CurrentTimeDisplay())
            .value_or(TableCellText(shown, column));
    // Column 1 is the name and may hold other characters. The table's other columns are taken as
    // plain ASCII.
    if (column != 1) {
        return wxString::FromAscii(text.c_str());
    }
    // The name cell's marks: rows the engine listed more than once, and rows
    // whose agents came and went during the capture.
    wxString marks;
    const std::string repeated = RepeatedRowMarker(shown.engineRows);
    if (!repeated.empty()) {
        marks = "(" + wxString::FromUTF8(repeated) + ")";
    }
    const std::string incomplete = IncompleteMark(model.Report().classifiers[reportRow]);
    if (!incomplete.empty()) {
        marks += (marks.empty() ? "" : " ") + wxString::FromUTF8(incomplete);
    }
    // A name with both marks reads as the name, the repeat mark in brackets, then the incomplete
    // mark, with single spaces between. Without a name the marks stand alone, with no space in
    // front.
    if (marks.empty()) {
        return DisplayText(text);
    }
    return text.empty() ? marks : DisplayText(text) + " " + marks;
}

wxString TableView::RowNote(long row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return wxString();
    }
    const TableRow shown = RowAt(row);
    std::string note = RepeatedRowNote(shown.classifier, shown.engineRows);
    const std::string turnover = TurnoverNote(model.Report().classifiers[rows[static_cast<std::size_t>(row)]]);
    if (!turnover.empty()) {
        // The line break goes in when both notes exist, so a single note has no empty line before
        // it.
        note += (note.empty() ? "" : "\n") + turnover;
    }
    return wxString::FromUTF8(note);
}

wxString TableView::RowTip(long row, bool scrolledSideways) const
{
    const wxString note = RowNote(row);
    if (!scrolledSideways || row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return note;
    }
    // Scrolled sideways, the first columns may be out of sight, so the tip starts with the texts
    // of columns 0 and 1 to tell which row it is. ListColumnOf finds them by table number,
    // wherever they stand in the list.
    const wxString name = CellText(row, ListColumnOf(1));
    wxString tip = CellText(row, ListColumnOf(0));
    if (!name.empty()) {
        tip += "  " + name;
    }
    return note.empty() ? tip : tip + "\n" + note;
}

void TableView::ShowTimeUnit()
{
    const TimeUnit unit = CurrentTimeDisplay().unit;
    // The sort arrow's room comes off the headers first and back after.
    list->ShowSortColumn(-1, sortAscending);
    for (int at = 0; at < list->GetColumnCount(); ++at) {
        const std::string header = PlainHeader(ColumnAtList(at));
        if (!IsTimeHeader(header)) {
            continue;
        }
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(wxString::FromUTF8(TimeColumnHeader(header, unit)));
        list->SetColumn(at, item);
        // The unit makes the header longer: the column grows to show it whole.
        const int needed = list->GetTextExtent(item.GetText()).GetWidth() + DipScale(28, list);
        // Columns grow but do not shrink here: with 118 needed, a width of 100 becomes 118 and a
        // width of 150 stays.
        if (list->GetColumnWidth(at) < needed) {
            list->SetColumnWidth(at, needed);
        }
    }
    // The name gives the wider columns what it can spare.
    list->FitNameColumn();
    // Besides the arrow, this stores the sorted column's header anew. The header may have a new
    // unit in it, and SyncColumns later looks the column up by that text.
    ShowSortColumn();
    list->Refresh();
}

// Gives the header without a time unit, the form that IsTimeHeader and the unit functions are
// given. A column of -1 gives an empty text.
std::string TableView::PlainHeader(int column) const
{
    if (column < 0) {
        return {};
    }
    if (column < tableColumnCount) {
        return TableColumns()[static_cast<std::size_t>(column)].header;
    }
    const int provided = columnProvider ? columnProvider->ColumnCount() : 0;
    return column >= tableColumnCount + provided ? runColumns->Header(column - tableColumnCount - provided)
                                                 : columnProvider->Header(column - tableColumnCount);
}

std::string TableView::HeaderTooltip(int listColumn) const
{
    const int column = ColumnAtList(listColumn);
    if (column >= tableColumnCount) {
        const int provided = columnProvider ? columnProvider->ColumnCount() : 0;
        return (column >= tableColumnCount + provided
                    ? std::string(runColumns->Tooltip(column - tableColumnCount - provided))
                    : std::string(columnProvider->Tooltip(column - tableColumnCount))) +
               TimeColumnTooltipNote(PlainHeader(column), CurrentTimeDisplay());
    }
    return TableHeaderTooltip(column) +
           TimeColumnTooltipNote(TableColumns()[static_cast<std::size_t>(column)].header, CurrentTimeDisplay());
}

void TableView::SortByColumn(int listColumn)
{
    const int column = ColumnAtList(listColumn);
    if (column < 0) {
        return;
    }
    // ClickColumn works out the new order from the current one and the clicked column. Both sides
    // use table column numbers, so the sort survives a change in the list's column positions.
    const TableSortOrder order = ClickColumn(TableSortOrder{sortColumn, sortAscending}, column);
    sortColumn = order.column;
    sortAscending = order.ascending;
    ShowSortColumn();
    RebuildRows();
}

TableSortOrder TableView::SortOrder() const
{
    // The column handed out is its position in the list, while sortColumn holds the table column
    // number; -1 means the list does not show it.
    return TableSortOrder{ListColumnOf(sortColumn), sortAscending};
}

int TableView::ColumnAtList(long listColumn) const
{
    // The reverse of ListColumnOf. With listColumns holding 0, 1, 9, 2, list column 2 is table
    // column 9, and ListColumnOf(9) gives 2 back.
    return listColumn >= 0 && static_cast<std::size_t>(listColumn) < listColumns.size()
               ? listColumns[static_cast<std::size_t>(listColumn)]
               : -1;
}

int TableView::ListColumnOf(int column) const
{
    const auto found = std::find(listColumns.begin(), listColumns.end(), column);
    return found != listColumns.end() ? static_cast<int>(found - listColumns.begin()) : -1;
}

void TableView::SetColumnProvider(std::shared_ptr<const ITableColumnProvider> provider)
{
    columnProvider = std::move(provider);
    // This updates the columns and the sort mark; the rows keep their order until the next
    // rebuild.
    SyncColumns();
}

void TableView::SetAgentGrowth(ByClassifier<double> perHour, std::string tooltip)
{
    // The tooltip is taken even when the values are unchanged, as it may differ by itself.
    runColumns->SetGrowthTooltip(std::move(tooltip));
    if (perHour == runColumns->Growth()) {
        return;
    }
    runColumns->SetGrowth(std::move(perHour));
    // The columns are settled before the rows: if the sorted column went, SyncColumns has already
    // put the plain order in place when RebuildRows sorts.
    SyncColumns();
    RebuildRows();
}

void TableView::SetRunSpread(ByClassifier<TimeSpread> spread)
{
    // An equal spread changes neither columns nor cells, so the selection, the scroll position and
    // the rows are left untouched.
    if (spread == runColumns->Spread()) {
        return;
    }
    runColumns->SetSpread(std::move(spread));
    SyncColumns();
    RebuildRows();
}

void TableView::SyncColumns()
{
    struct Wanted {
        int column;
        wxString header;
        bool right;
        int widthDip;
    };
    std::vector<Wanted> wanted;
    const std::array<TableColumn, tableColumnCount>& own = TableColumns();
    const auto addOwn = [&](int column) {
        const TableColumn& info = own[static_cast<std::size_t>(column)];
        wanted.push_back({column, wxString::FromUTF8(TimeColumnHeader(info.header, CurrentTimeDisplay().unit)),
                          info.align == TableAlign::Right, info.widthDip});
    };
    // The order in the list differs from the numbering: own columns 0 and 1, the provided ones,
    // the other own ones, then the run columns. With two provided columns, list column 2 is number
    // tableColumnCount and list column 4 is own column 2.
    addOwn(0);
    addOwn(1);
    const int provided = columnProvider ? columnProvider->ColumnCount() : 0;
    for (int column = 0; column < provided; ++column) {
        wanted.push_back(
            {tableColumnCount + column,
             wxString::FromUTF8(TimeColumnHeader(columnProvider->Header(column), CurrentTimeDisplay().unit)), true,
             columnProvider->WidthDip(column)});
    }
    for (int column = 2; column < tableColumnCount; ++column) {
        addOwn(column);
    }
    for (int column = 0; column < runColumns->ColumnCount(); ++column) {
        wanted.push_back({tableColumnCount + provided + column,
                          wxString::FromUTF8(TimeColumnHeader(runColumns->Header(column), CurrentTimeDisplay().unit)),
                          true, runColumns->WidthDip(column)});
    }

    // The columns the list has, by header; those from the first that differs
    // are made again, with the widths they had.
    std::map<wxString, int> widths;
    // Counts the leading columns that can stay. With A, B, C, D in the list and A, B, X, C, D
    // wanted it ends at 2: C and D are removed, then X, C and D inserted, C and D with their old
    // widths.
    std::size_t same = 0;
    bool differs = false;
    const int count = list->GetColumnCount();
    for (int at = 0; at < count; ++at) {
        const wxString header = list->ColumnHeader(at);
        widths[header] = list->GetColumnWidth(at);
        if (!differs && static_cast<std::size_t>(at) < wanted.size() &&
            header == wanted[static_cast<std::size_t>(at)].header) {
            ++same;
        } else {
            differs = true;
        }
    }
    // Refilled even when the list itself needs no change, and before ShowSortColumn, which looks
    // up the sorted column in it.
    listColumns.clear();
    for (const Wanted& column : wanted) {
        listColumns.push_back(column.column);
    }
    // The sorted column, found again by its header; the plain order when it went.
    if (sortColumn >= tableColumnCount) {
        // The number alone will not do: when the provider goes from no columns to two, the first
        // run column moves from tableColumnCount to tableColumnCount + 2. Its header stays the
        // same.
        const auto found = std::find_if(wanted.begin(), wanted.end(),
                                        [&](const Wanted& column) { return column.header == sortedHeader; });
        if (found != wanted.end() && found->column >= tableColumnCount) {
            sortColumn = found->column;
        } else {
            sortColumn = TableSortOrder{}.column;
            sortAscending = TableSortOrder{}.ascending;
        }
    }
    // Both counts have to agree: surplus columns at the end of the list would also leave same
    // equal to wanted.size().
    if (same == wanted.size() && static_cast<std::size_t>(count) == wanted.size()) {
        ShowSortColumn();
        return;
    }
    const bool narrower = wanted.size() < static_cast<std::size_t>(count);
    // The sort mark is set again on the columns as they are made.
    list->ShowSortColumn(-1, sortAscending);
    // Deleted from the back, so the positions of those still to go do not shift.
    for (int at = count - 1; at >= static_cast<int>(same); --at) {
        list->DeleteColumn(at);
    }
    for (std::size_t at = same; at < wanted.size(); ++at) {
        const Wanted& column = wanted[at];
        const auto kept = widths.find(column.header);
        const int width = kept != widths.end() ? kept->second : list->HeaderFitWidth(column.header, column.widthDip);
        list->InsertColumn(static_cast<long>(at), column.header,
                           column.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, width);
        // Setting the width again makes the toolkit's own list lay out its
        // header and scroll range for the new column.
        list->SetColumnWidth(static_cast<int>(at), width);
    }
    if (!wanted.empty()) {
        // Once more for the last one, now that every column is in: the
        // toolkit's own list takes its scroll range from the last change.
        const int last = static_cast<int>(wanted.size()) - 1;
        list->SetColumnWidth(last, list->GetColumnWidth(last));
    }
    // The name column gives way to the new columns (or takes their room back).
    list->SendSizeEvent();
    // The mark was taken off before the columns were remade, and the sorted column may stand
    // elsewhere now.
    ShowSortColumn();
    if (narrower) {
        // Fewer columns leave the list scrolled sideways by what they took
        // beyond its width: back to the left edge once "Name" is fitted.
        list->CallAfter([this] { list->ScrollToLeft(); });
    }
}

void TableView::ShowSortColumn()
{
    const int shown = ListColumnOf(sortColumn);
    // Remembers the header as the list shows it, for SyncColumns to find the column by. It stays
    // empty when the sorted column is not in the list, and -1 then takes the mark off.
    sortedHeader = wxString();
    if (shown >= 0) {
        sortedHeader = list->ColumnHeader(shown);
    }
    list->ShowSortColumn(shown, sortAscending);
}

void TableView::SetFamilyFilter(std::optional<std::int32_t> family)
{
    // The filter text stays as it is: RowFilter hands both to the model. No value means every
    // family.
    familyFilter = family;
    ShowFamilyButton();
    RebuildRows();
}

void TableView::ShowFamilyButton()
{
    if (familyFilter) {
        // The multiplication sign reads as "remove" on a button.
        familyButton->SetLabel(wxString::FromUTF8(FamilyFilterLabel(*familyFilter)) + wxString::FromUTF8(" \xC3\x97"));
    }
    if (familyButton->IsShown() != familyFilter.has_value()) {
        familyButton->Show(familyFilter.has_value());
    }
    // The label's width depends on the family and a hidden button takes no room, so the strip is
    // laid out again for the filter box to fit beside it.
    Layout();
}

void TableView::ShowNoMatchNote()
{
    // The note is for a filter that leaves nothing. A report without classifiers shows an empty
    // list and no note.
    const bool show = rows.empty() && !model.Report().classifiers.empty();
    if (show == noMatchNote->IsShown()) {
        return;
    }
    if (show) {
        // The note moves into the list before it is shown and placed, since its position counts
        // from its parent. On the way back it is hidden first.
        if (noMatchNote->GetParent() != list->NoteParent()) {
            noMatchNote->Reparent(list->NoteParent());
        }
        noMatchNote->Show();
        list->PlaceNote();
    } else {
        noMatchNote->Hide();
        if (noMatchNote->GetParent() != this) {
            noMatchNote->Reparent(this);
        }
    }
}

void TableView::ApplyTheme()
{
    // Both branches set the same controls, so a switch in either direction leaves none of them
    // with a colour of the other theme.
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
        noMatchNote->SetForegroundColour(PaletteColour(ThemePalette::mutedText));
    } else {
        // No colour set: the system's colours show. The list goes back to
        // the colours it was made with, which are its system colours.
        SetBackgroundColour(wxNullColour);
        SetForegroundColour(wxNullColour);
        filterLabel->SetForegroundColour(wxNullColour);
        filterBox->SetBackgroundColour(wxNullColour);
        filterBox->SetForegroundColour(wxNullColour);
        list->UseDefaultColours();
        noMatchNote->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    }
    list->Refresh();
    Refresh();
}

std::unique_ptr<wxMenu> TableView::CreateContextMenu(long row)
{
    // Kept beyond this call for the copy and family entries, whose handlers run later and read the
    // row from here. A row out of range is stored as -1 and gives no menu.
    menuRow = row >= 0 && row < static_cast<long>(rows.size()) ? static_cast<int>(row) : -1;
    if (!MenuRowValid()) {
        return nullptr;
    }
    // Copied by value, so the entries bound below act on this classifier even if the rows are
    // rebuilt while the menu is open.
    const Classifier classifier = RowAt(menuRow).classifier;
    // The kill actions work on one classifier: with several rows selected
    // they would leave it open which one, so they wait for a single row.
    const bool eligible = IsKillEligible(classifier) && list->GetSelectedItemCount() <= 1;

    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_COPY_CLASSIFIER, "Copy classifier");
    menu->Append(ID_SHOW_FAMILY, "Show only this family");
    menu->AppendSeparator();
    // The row's own actions, the reversible fixes before the kills.
    const auto offer = [&](int id, const char* label, const KillCallback& action, bool enabled) {
        // An action that was not supplied gets no entry at all. The kill entries below differ:
        // they are listed regardless, and their callbacks are tested when chosen.
        if (!action) {
            return;
        }
        menu->Append(id, label)->Enable(enabled);
        if (enabled) {
            menu->Bind(
                wxEVT_MENU, [action, classifier](wxCommandEvent&) { action(classifier); }, id);
        }
    };
    const bool single = list->GetSelectedItemCount() <= 1;
    // All three parts have to be above 0, so a classifier of 2, 0, 5 shows the entry disabled.
    const bool readable = classifier.family > 0 && classifier.genus > 0 && classifier.species > 0;
    offer(ID_SHOW_SCRIPTS, "What it runs...", rowActions.showScripts, single && readable);
    offer(ID_PAUSE_AGENTS, "Pause agents", rowActions.pauseAgents, eligible);
    offer(ID_SLOW_TIMER, "Slow timer...", rowActions.slowTimer, eligible);
    // Without any of these entries a second separator would follow the first directly.
    if (rowActions.showScripts || rowActions.pauseAgents || rowActions.slowTimer) {
        menu->AppendSeparator();
    }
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
    // Runs last, so the extension gets the menu with all its entries already in place.
    if (extendMenu) {
        extendMenu(*menu);
    }
    return menu;
}

bool TableView::MenuRowValid() const
{
    // Tested again by each handler, as a rebuild since the menu was made may have left fewer rows.
    // It checks the range, not that the row is still the same classifier.
    return menuRow >= 0 && static_cast<std::size_t>(menuRow) < rows.size();
}

void TableView::OnFilterText(wxCommandEvent& event)
{
    // Kept apart from the box, because RowFilter reads this copy for every rebuild.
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
        // PopupMenu returns after the menu has closed, so the menu outlives the choice made in it
        // and is freed at the end of this block.
        PopupMenu(menu.get());
    }
}

void TableView::OnCopyClassifier(wxCommandEvent&)
{
    if (!MenuRowValid()) {
        return;
    }
    const std::string key = RowAt(menuRow).classifier.ToString();
    // Opening fails while another program holds the clipboard, and nothing is copied then.
    if (wxTheClipboard->Open()) {
        // The clipboard takes over the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromAscii(key.c_str())));
        wxTheClipboard->Close();
    }
}

void TableView::OnShowFamily(wxCommandEvent&)
{
    if (!MenuRowValid()) {
        return;
    }
    // The family takes the place of the text filter, as one rebuild; the row
    // whose menu it was stays selected.
    const long row = menuRow;
    const std::uint32_t reportRow = rows[static_cast<std::size_t>(row)];
    // Selected and focused before the rebuild, so that KeepSelection picks the row up. Other
    // selected rows keep their state here, and those of the same family stay selected afterwards.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // ChangeValue sends no text event, unlike SetValue, so OnFilterText does not run and cause a
    // rebuild of its own. That is why filterText is cleared by hand.
    filterBox->ChangeValue(wxString());
    filterText.clear();
    familyFilter = model.Report().classifiers[reportRow].classifier.family;
    ShowFamilyButton();
    RebuildRows();
}

void TableView::OnClearFamily(wxCommandEvent&)
{
    SetFamilyFilter(std::nullopt);
}

}  // namespace Orvanta
