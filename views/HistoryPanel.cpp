/*
 * Plots the pace and the agent times of the captured runs above a common time axis, with a legend,
 * note flags and a card for the run under the pointer. SetHistory updates the builder and the
 * lines' colour slots, then asks for a redraw. Draw and the mouse handlers each compute the layout
 * anew from the page size, the chart and the same metrics, so a hit matches what is on screen. The
 * hovered run is held as an index into the chart's runs and checked against their number before
 * drawing, while the callbacks receive run ids.
 */
#include "views/HistoryPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"

#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/pen.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

const char* const emptyHint = "No captures yet. Each capture of Profile > Run profile adds a run here.";

// The text cut at the end (with an ellipsis) to fit width in the context's font.
wxString Fitted(wxGraphicsContext& gc, const wxString& text, double width)
{
    if (ChartPage::TextWidth(gc, text) <= width) {
        return text;
    }
    wxString cut = text;
    // Each measurement includes the ellipsis, so the text and its mark fit together. When the
    // width is too small even for the ellipsis, the loop ends with no text left and the ellipsis
    // is returned alone.
    while (!cut.empty() && ChartPage::TextWidth(gc, cut + wxString::FromUTF8("\xE2\x80\xA6")) > width) {
        cut.RemoveLast();
    }
    return cut + wxString::FromUTF8("\xE2\x80\xA6");
}

// The text broken at blanks into lines that fit width, a word longer than
// the width cut to fit; at most maxLines lines, the last ending in an
// ellipsis when the text goes on.
std::vector<wxString> Wrapped(wxGraphicsContext& gc, const wxString& text, double width, std::size_t maxLines)
{
    std::vector<wxString> lines;
    wxString line;
    // The '\0' turns off wxSplit's escape character, so a backslash in the text is kept as an
    // ordinary character.
    const wxArrayString words = wxSplit(text, ' ', '\0');
    for (std::size_t i = 0; i < words.size(); ++i) {
        const wxString longer = line.empty() ? words[i] : line + " " + words[i];
        // An empty line takes the next word whatever its width, so an overlong word can't hold up
        // the loop; Fitted cuts it when the line is stored.
        if (line.empty() || ChartPage::TextWidth(gc, longer) <= width) {
            line = longer;
            continue;
        }
        // This is the last line allowed and a word is still left, so the ellipsis is added even if
        // the line fits. If it then becomes too wide, Fitted removes that ellipsis first, so the
        // mark isn't doubled. maxLines has to be at least 1: with 0 this test would never hold and
        // the number of lines would have no limit.
        if (lines.size() + 1 == maxLines) {
            lines.push_back(Fitted(gc, line + wxString::FromUTF8("\xE2\x80\xA6"), width));
            return lines;
        }
        lines.push_back(Fitted(gc, line, width));
        line = words[i];
    }
    lines.push_back(Fitted(gc, line, width));
    return lines;
}

}  // namespace

HistoryPanel::HistoryPanel(wxWindow* parent, std::function<void(std::uint64_t runId)> runChosen)
    : ChartPanel(parent), onRunChosen(std::move(runChosen))
{
    Bind(wxEVT_MOTION, &HistoryPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &HistoryPanel::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &HistoryPanel::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &HistoryPanel::OnRightDown, this);
}

void HistoryPanel::SetHistory(const ReportHistory& history)
{
    builder.Update(history);
    // The slots run parallel to chart.lines and are therefore worked out again at each update.
    // LineColour gives an index beyond their end the colour of the grouped remainder.
    lineSlots = HistoryLineSlots(chart, SessionClassifierColours());
    // With fewer runs than before, the hovered index may name none of them.
    if (hoveredRun && *hoveredRun >= chart.runs.size()) {
        hoveredRun.reset();
    }
    Refresh();
}

wxColour HistoryPanel::LineColour(std::size_t line, bool dark) const
{
    return line < lineSlots.size() ? ToColour(ClassifierSlotRgb(lineSlots[line], dark)) : OtherColour(dark);
}

HistoryMetrics HistoryPanel::Metrics() const
{
    // Drawing and hit tests both take their lengths from here, scaled for this window, so they
    // agree on where a run lies at any scale.
    return HistoryMetrics{}.Scaled([this](int length) { return DipScale(length, this); });
}

HistoryLayout HistoryPanel::ChartLayout() const
{
    const wxSize size = GetClientSize();
    return ComputeHistoryLayout(size.x, size.y, chart, Metrics());
}

void HistoryPanel::OnMotion(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    const std::optional<std::size_t> run = HistoryRunAt(ChartLayout(), chart, at.x, at.y, Metrics());
    // The page is redrawn only when the pointer reaches another run or leaves the runs; a move
    // within the same run costs a hit test and no drawing.
    if (run != hoveredRun) {
        hoveredRun = run;
        Refresh();
    }
    event.Skip();
}

void HistoryPanel::OnLeave(wxMouseEvent& event)
{
    if (hoveredRun) {
        hoveredRun.reset();
        Refresh();
    }
    event.Skip();
}

void HistoryPanel::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    const std::optional<std::size_t> run = HistoryRunAt(ChartLayout(), chart, at.x, at.y, Metrics());
    if (run && onRunChosen) {
        // The handler gets the run's id, since an index has a meaning only within the present
        // chart.
        onRunChosen(chart.runs[*run].runId);
    }
    event.Skip();
}

void HistoryPanel::OnRightDown(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    const std::optional<std::size_t> run = HistoryRunAt(ChartLayout(), chart, at.x, at.y, Metrics());
    // Without a handler for notes there is no menu at all, and the click is passed on.
    if (!run || !onNoteRequested) {
        event.Skip();
        return;
    }
    // Taken before the menu opens: events are still handled while it is up, so the chart may
    // change and the index may then stand for another run.
    const std::uint64_t runId = chart.runs[*run].runId;
    wxMenu menu;
    menu.Append(wxID_EDIT, chart.runs[*run].note.empty() ? "Write a &note..." : "Edit the &note...");
    menu.Append(wxID_OPEN, "&Show this run");
    const int chosen = GetPopupMenuSelectionFromUser(menu, at);
    // Closing the menu without a choice returns an id that matches neither branch, so nothing
    // happens.
    if (chosen == wxID_EDIT) {
        onNoteRequested(runId);
    } else if (chosen == wxID_OPEN && onRunChosen) {
        onRunChosen(runId);
    }
}

void HistoryPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (!chart.hasData) {
        DrawEmpty(gc, size);
        return;
    }
    const HistoryMetrics metrics = Metrics();
    const HistoryLayout layout = ComputeHistoryLayout(size.x, size.y, chart, metrics);
    // Later calls paint over earlier ones: the lines cover the grid, the flags stand over the
    // lines, and the hover card comes last so that nothing hides it.
    DrawAxes(gc, layout, metrics);
    DrawLines(gc, layout, metrics);
    DrawNoteMarks(gc, layout, metrics);
    if (layout.showLegend) {
        DrawLegend(gc, layout, metrics);
    }
    if (hoveredRun && *hoveredRun < chart.runs.size()) {
        DrawHoverCard(gc, layout, metrics, size);
    }
}

void HistoryPanel::DrawEmpty(wxGraphicsContext& gc, const wxSize& size)
{
    gc.SetFont(ScaledUiFont(1.0), PaletteColour(ThemePalette::mutedText));
    const wxString text = emptyHint;
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent(text, &width, &height);
    gc.DrawText(text, (size.x - width) * 0.5, (size.y - height) * 0.5);
}

void HistoryPanel::DrawAxes(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics)
{
    const wxColour muted = PaletteColour(ThemePalette::mutedText);
    const wxPen gridPen(PaletteColour(ThemePalette::gridLine), DipScale(1, this), wxPENSTYLE_SOLID);
    gc.SetFont(ScaledUiFont(0.85), muted);
    gc.DrawText("PACE", layout.pacePlot.x, layout.pacePlot.y - metrics.titleHeight);
    gc.DrawText("Agent time per tick (1.0 is one full tick)", layout.timePlot.x,
                layout.timePlot.y - metrics.titleHeight);

    gc.SetFont(ScaledUiFont(0.75), muted);
    // Serves both plots: yOf places a tick on the plot's scale and text writes its label. The
    // label ends half a pad to the left of the plot and is centred on its grid line, which is why
    // it is measured first.
    const auto axis = [&](const HistoryRect& plot, const std::vector<double>& ticks, auto yOf, auto text) {
        for (const double tick : ticks) {
            const double y = yOf(tick);
            gc.SetPen(gridPen);
            gc.StrokeLine(plot.x, y, plot.x + plot.width, y);
            const wxString label = text(tick);
            double width = 0.0;
            double height = 0.0;
            gc.GetTextExtent(label, &width, &height);
            gc.DrawText(label, plot.x - width - metrics.pad * 0.5, y - height * 0.5);
        }
    };
    axis(
        layout.pacePlot, layout.paceTicks, [&](double v) { return layout.PaceY(v); },
        [](double v) { return wxString(HistoryPaceText(v)); });
    axis(
        layout.timePlot, layout.timeTicks, [&](double v) { return layout.TimeY(v); },
        [](double v) { return wxString(HistoryTimeText(v)); });

    // PACE 1.0: the engine uses all the time it has per tick.
    gc.SetPen(wxPen(muted, DipScale(1, this), wxPENSTYLE_SHORT_DASH));
    const double full = layout.PaceY(1.0);
    gc.StrokeLine(layout.pacePlot.x, full, layout.pacePlot.x + layout.pacePlot.width, full);

    // Capture times under the plots.
    double labelWidth = 0.0;
    double labelHeight = 0.0;
    // A sample time in the font of the labels gives the width by which HistoryLabelledRuns picks
    // the runs to label.
    gc.GetTextExtent("00:00:00", &labelWidth, &labelHeight);
    const double labelY = layout.timePlot.y + layout.timePlot.height + metrics.pad * 0.25;
    for (const std::size_t i : HistoryLabelledRuns(layout, chart, labelWidth)) {
        const wxString label = chart.runs[i].timeText;
        const double width = ChartPage::TextWidth(gc, label);
        // The label is centred on its run, and the clamp keeps that centre within the plot. With a
        // plot from 100 to 500 and a label 40 wide, x stays between 80 and 480, so half the label
        // may stand out at either end.
        const double x = std::clamp(layout.XOf(chart.runs[i].seconds) - width * 0.5, layout.timePlot.x - width * 0.5,
                                    layout.timePlot.x + layout.timePlot.width - width * 0.5);
        gc.DrawText(label, x, labelY);
    }

    // The run on display.
    if (chart.shownRun) {
        const double x = layout.XOf(chart.runs[*chart.shownRun].seconds);
        gc.SetPen(wxPen(PaletteColour(ThemePalette::accent), DipScale(2, this), wxPENSTYLE_SOLID));
        // Drawn plot by plot, which leaves the space between the plots free; the dotted line of
        // the hovered run crosses it.
        gc.StrokeLine(x, layout.pacePlot.y, x, layout.pacePlot.y + layout.pacePlot.height);
        gc.StrokeLine(x, layout.timePlot.y, x, layout.timePlot.y + layout.timePlot.height);
    }
    if (hoveredRun && *hoveredRun < chart.runs.size()) {
        const double x = layout.XOf(chart.runs[*hoveredRun].seconds);
        gc.SetPen(wxPen(muted, DipScale(1, this), wxPENSTYLE_DOT));
        gc.StrokeLine(x, layout.pacePlot.y, x, layout.timePlot.y + layout.timePlot.height);
    }
}

void HistoryPanel::DrawLines(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics)
{
    // With up to 60 runs each known value also gets a dot. A value with gaps on both sides has no
    // line segment, so there the dot is what shows it.
    const bool markers = chart.runs.size() <= 60;
    // Draws one line over all runs: valueAt gives the figure of a run, or nothing when it is
    // unknown, and yOf places it in the plot concerned.
    const auto series = [&](const auto& valueAt, auto yOf, const wxColour& colour, int width) {
        wxGraphicsPath path = gc.CreatePath();
        // Tells whether the path has a point to draw on from. The values 2, 3, none, 4 give a
        // segment from 2 to 3, then a new start at 4, so the gap isn't bridged.
        bool open = false;
        for (std::size_t i = 0; i < chart.runs.size(); ++i) {
            const std::optional<double> value = valueAt(i);
            if (!value) {
                open = false;  // a gap where the figure is unknown
                continue;
            }
            const double x = layout.XOf(chart.runs[i].seconds);
            const double y = yOf(*value);
            if (open) {
                path.AddLineToPoint(x, y);
            } else {
                path.MoveToPoint(x, y);
                open = true;
            }
        }
        // Bevel joins: round ones cost the renderer several times as much
        // over two hundred points, and look the same at this width.
        wxPen pen(colour, width, wxPENSTYLE_SOLID);
        pen.SetJoin(wxJOIN_BEVEL);
        pen.SetCap(wxCAP_BUTT);
        gc.SetPen(pen);
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.StrokePath(path);
        if (markers) {
            // The dots are gathered in one path and filled by a single call instead of one call
            // for each run.
            wxGraphicsPath dots = gc.CreatePath();
            for (std::size_t i = 0; i < chart.runs.size(); ++i) {
                if (const std::optional<double> value = valueAt(i)) {
                    dots.AddCircle(layout.XOf(chart.runs[i].seconds), yOf(*value), metrics.point);
                }
            }
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            gc.FillPath(dots);
        }
    };

    const bool dark = IsDarkMode();
    const int lineWidth = DipScale(2, this);
    // The costliest line last, so that it lies on top.
    for (std::size_t n = chart.lines.size(); n-- > 0;) {
        const HistoryLine& line = chart.lines[n];
        // The values are indexed by run without a check, so each line must have an entry for every
        // run of the chart, an empty one where the figure is unknown.
        series([&line](std::size_t i) { return line.values[i]; }, [&](double v) { return layout.TimeY(v); },
               LineColour(n, dark), lineWidth);
    }
    series([this](std::size_t i) { return chart.runs[i].pace; }, [&](double v) { return layout.PaceY(v); },
           PaletteColour(ThemePalette::text), lineWidth);
}

void HistoryPanel::DrawNoteMarks(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics)
{
    // A small flag standing on the time axis at each run with a note or a
    // capture reason, in the accent colour, outlined in the page's text colour
    // so it shows over the lines in either theme.
    const double size = std::max(metrics.point * 3.0, 6.0);
    const double base = layout.timePlot.y + layout.timePlot.height;
    wxGraphicsPath flags = gc.CreatePath();
    bool any = false;
    for (const HistoryRunPoint& run : chart.runs) {
        if (!run.Marked()) {
            continue;
        }
        const double x = layout.XOf(run.seconds);
        flags.MoveToPoint(x - size * 0.6, base);
        flags.AddLineToPoint(x + size * 0.6, base);
        flags.AddLineToPoint(x, base - size * 1.2);
        flags.CloseSubpath();
        any = true;
    }
    if (!any) {
        return;
    }
    gc.SetPen(wxPen(PaletteColour(ThemePalette::text), DipScale(1, this), wxPENSTYLE_SOLID));
    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::accent), wxBRUSHSTYLE_SOLID));
    gc.DrawPath(flags);
}

void HistoryPanel::DrawLegend(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics)
{
    const bool dark = IsDarkMode();
    const wxColour textColour = PaletteColour(ThemePalette::text);
    gc.SetFont(ScaledUiFont(0.85), textColour);
    // The text starts after the swatch and half a pad and gets what is left of the legend's width;
    // longer labels are cut to that.
    const double textX = layout.legend.x + metrics.swatch + metrics.pad * 0.5;
    const double textWidth = layout.legend.x + layout.legend.width - textX;
    double y = layout.legend.y;
    // Each call draws one row at y and then moves y down, so the order of the calls is the order
    // on the page.
    const auto entry = [&](const wxColour& colour, const wxString& label) {
        double height = 0.0;
        double width = 0.0;
        gc.GetTextExtent("Ag", &width, &height);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        gc.DrawRectangle(layout.legend.x, y + (height - metrics.swatch) * 0.5, metrics.swatch, metrics.swatch);
        gc.DrawText(Fitted(gc, label, textWidth), textX, y);
        y += metrics.legendRow;
    };
    entry(textColour, "PACE");
    // Counts up where DrawLines counts down: the line drawn on top comes first in the list, just
    // below PACE.
    for (std::size_t n = 0; n < chart.lines.size(); ++n) {
        entry(LineColour(n, dark), ChartPage::ChartText(chart.lines[n].label));
    }
}

void HistoryPanel::DrawHoverCard(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics,
                                 const wxSize& size)
{
    // Relies on the check in Draw that a run is hovered and its index is in range.
    const std::size_t run = *hoveredRun;
    const HistoryRunPoint& point = chart.runs[run];
    const bool dark = IsDarkMode();
    const wxColour textColour = PaletteColour(ThemePalette::text);

    struct Row {
        wxString text;
        // Empty for a row without a coloured square, whose text then starts at the card's left
        // padding.
        std::optional<wxColour> swatch;
    };
    std::vector<Row> rows;
    // An unset shownRun equals no index, so no run is then called the shown one.
    rows.push_back({ChartPage::ChartText(point.timeText) + (chart.shownRun == run ? " (shown)" : ""), std::nullopt});
    const wxFont font = ScaledUiFont(0.85);
    gc.SetFont(font, textColour);
    // A page 1000 wide allows 450 for the text; on one 200 wide the lower limit of 120 applies.
    const double maxText = std::max(size.x * 0.45, 120.0);
    // The reason and the note wrapped to the card's width, a few lines at most.
    std::size_t noteRows = 0;
    constexpr std::size_t kNoteRowsAtMost = 8;
    for (const std::string& line : HistoryCardNoteLines(point)) {
        // The limit covers the lines together: if the first takes three rows, five are left for
        // the rest. Stopping here also keeps Wrapped from being called with a limit of 0.
        if (noteRows == kNoteRowsAtMost) {
            break;
        }
        for (wxString& part : Wrapped(gc, ChartPage::ChartText(line), maxText - metrics.swatch - metrics.pad,
                                      kNoteRowsAtMost - noteRows)) {
            rows.push_back({std::move(part), std::nullopt});
            ++noteRows;
        }
    }
    rows.push_back({"PACE " + (point.pace ? wxString(HistoryPaceText(*point.pace)) : wxString("N/A")), textColour});
    for (std::size_t n = 0; n < chart.lines.size(); ++n) {
        const std::optional<double>& value = chart.lines[n].values[run];
        rows.push_back({ChartPage::ChartText(chart.lines[n].label) + ": " +
                            (value ? wxString(HistoryTimeText(*value)) : wxString("N/A")),
                        LineColour(n, dark)});
    }

    const double padX = metrics.pad * 0.5;
    const double padY = metrics.pad * 0.375;
    const double swatchSpace = metrics.swatch + padX;
    double widest = 0.0;
    double rowHeight = 0.0;
    for (Row& row : rows) {
        // Cut before it is measured, so a long label can't stretch the card across the page.
        row.text = Fitted(gc, row.text, maxText);
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent(row.text, &width, &height);
        widest = std::max(widest, width + (row.swatch ? swatchSpace : 0.0));
        // The tallest text sets the height of all rows. Five rows of 16 with a padY of 3 make a
        // card 86 high.
        rowHeight = std::max(rowHeight, height);
    }
    const double cardWidth = widest + 2 * padX;
    const double cardHeight = rowHeight * static_cast<double>(rows.size()) + 2 * padY;
    // The card can be placed only now, since its position depends on its measured size as well as
    // on the run and the page.
    const HistoryCardPlace at =
        PlaceHistoryCard(layout, layout.XOf(point.seconds), cardWidth, cardHeight, size.x, size.y, metrics);

    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), DipScale(1, this), wxPENSTYLE_SOLID));
    gc.DrawRoundedRectangle(at.x, at.y, cardWidth, cardHeight, DipScale(4, this));
    double y = at.y + padY;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double x = at.x + padX;
        if (rows[i].swatch) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(*rows[i].swatch, wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(x, y + (rowHeight - metrics.swatch) * 0.5, metrics.swatch, metrics.swatch);
            x += swatchSpace;
        }
        // Set again for each row because the first, with the capture time, is bold and the others
        // are not.
        gc.SetFont(i == 0 ? font.Bold() : font, textColour);
        gc.DrawText(rows[i].text, x, y);
        y += rowHeight;
    }
}

}  // namespace Orvanta
