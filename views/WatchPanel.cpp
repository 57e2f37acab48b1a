/*
 * Draws a page that shows a watch on the running game: pace and agent counts as lines over time,
 * and a ranking of classifiers. Samples collect in series, which yields watchRanking, while
 * History's rows arrive separately in runsRanking; ChooseRanking makes one of the two the ranking
 * on display and has to run after either of them, or watching, changes. No layout is stored:
 * painting and mouse handling both work it out again through LayoutAt from the series, the span,
 * the notice and the ranking. The page kills nothing itself; its context menu hands the classifier
 * to the callbacks given at construction.
 */
#include "views/WatchPanel.h"

#include "report/KillEligibility.h"
#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/logic/HistoryChart.h"
#include "views/logic/WatchRuns.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvanta {

namespace {

// DrawEmpty shows this on a single line while state is empty, and Fitted cuts it from the end on a
// narrow page, so the opening words matter most.
const char* const emptyHint = "Not watching. Profile > Watch polls the running game every few seconds, without "
                              "touching its profiler, and shows here how it fares over time.";
const char* const waitingHint = "Waiting for the first poll of the game...";

// Ids above wxID_HIGHEST stay clear of the library's stock ids. The second follows the first, so
// it is wxID_HIGHEST + 62.
enum MenuId : int {
    ID_WATCH_KILL_ALL = wxID_HIGHEST + 61,
    ID_WATCH_KILL_PERCENTAGE,
};

// The text cut at the end (with an ellipsis) to fit width in the context's font.
wxString Fitted(wxGraphicsContext& gc, const wxString& text, double width)
{
    // The measurement uses the font set on the context at this moment, so a caller sets the font
    // it will draw with before calling.
    if (ChartPage::TextWidth(gc, text) <= width) {
        return text;
    }
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    wxString cut = text;
    // One character goes per turn and the rest is measured again together with the ellipsis. When
    // not even one character fits, or width is negative, the loop stops at an empty text and the
    // ellipsis alone comes back, which can then be wider than width.
    while (!cut.empty() && ChartPage::TextWidth(gc, cut + ellipsis) > width) {
        cut.RemoveLast();
    }
    return cut + ellipsis;
}

// The height of a line in the context's current font. "Ag" has both an ascender and a descender,
// and measuring fixed letters keeps the height the same whatever text is drawn.
double TextHeight(wxGraphicsContext& gc)
{
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent("Ag", &width, &height);
    return height;
}

// Rounds to whole agents without a thousands separator: 1234.6 becomes "1235".
wxString AgentsText(double agents)
{
    return wxString::Format("%.0f", agents);
}

}  // namespace

// Either callback may be empty: the menu's handlers test it before they call it.
WatchPanel::WatchPanel(wxWindow* parent, KillCallback killAll, KillCallback killPercentage)
    : ChartPanel(parent), onKillAll(std::move(killAll)), onKillPercentage(std::move(killPercentage))
{
    Bind(wxEVT_MOTION, &WatchPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &WatchPanel::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &WatchPanel::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &WatchPanel::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &WatchPanel::OnKeyDown, this);
}

// Starts from an empty series, so nothing of an earlier watch is mixed into the new one.
// runsRanking, the span and the pace threshold are kept, and ChooseRanking therefore shows
// History's rows, if there are any, until the first counts arrive.
void WatchPanel::BeginWatch()
{
    series.Clear();
    watchRanking.clear();
    watching = true;
    notice.clear();
    hoveredRow.reset();
    ChooseRanking();
    Refresh();
}

// The series and watchRanking stay, so the plots remain on the page after the watch. Only the
// ranking can change, since runsRanking now takes precedence when it has rows.
void WatchPanel::EndWatch()
{
    watching = false;
    ChooseRanking();
    Refresh();
}

void WatchPanel::SetRunsRanking(std::vector<WatchRankRow> rows, std::string source)
{
    runsRanking = std::move(rows);
    // Tests the member, because rows has already been moved from. A source without rows is
    // dropped, so runsSource is set only together with a ranking.
    runsSource = runsRanking.empty() ? std::string() : std::move(source);
    ChooseRanking();
    Refresh();
}

void WatchPanel::AddSample(const WatchSample& sample)
{
    // The sample goes in before Ranking() is asked for, so that the ranking counts it too.
    series.Add(sample);
    watchRanking = series.Ranking();
    ChooseRanking();
    Refresh();
}

void WatchPanel::ChooseRanking()
{
    // A running watch's counts are the freshest; History's runs stand in
    // while no watch is counting, and the last watch's stay when History
    // has nothing.
    if ((watching && !watchRanking.empty()) || runsRanking.empty()) {
        // With 5 watch rows and 8 from History, a running watch shows its 5. Once it ends, the 8
        // show. If History then delivers an empty list, the 5 come back. With neither, both
        // ranking and source are empty.
        ranking = watchRanking;
        rankingSource = ranking.empty() ? std::string() : std::string(kFromTheWatch);
    } else {
        ranking = runsRanking;
        rankingSource = runsSource;
    }
    // hoveredRow is an index into ranking, which may just have become shorter: row 7 of a list
    // that now has 5 entries is let go here. An index still in range is kept, even if another
    // classifier now stands in that row.
    if (hoveredRow && *hoveredRow >= ranking.size()) {
        hoveredRow.reset();
    }
}

// Asks for no repaint, unlike the setters around it. DrawPlots interrupts its lines at points that
// have afterGap set.
void WatchPanel::MarkGap()
{
    series.MarkGap();
}

void WatchPanel::SetState(const std::string& text)
{
    state = text;
    Refresh();
}

void WatchPanel::SetNotice(const std::string& text)
{
    notice = text;
    Refresh();
}

// An empty pace removes the threshold line and its label from the upper plot.
void WatchPanel::SetPaceThreshold(std::optional<double> pace)
{
    paceThreshold = pace;
    Refresh();
}

void WatchPanel::SetSpan(WatchSpan chosen)
{
    // The mouse and the keys both end here, and choosing the span already shown costs no repaint.
    if (span != chosen) {
        span = chosen;
        Refresh();
    }
}

// Both LayoutAt and DrawPlots take their metrics from here. They have to agree, since DrawPlots
// places titles and axis labels by titleHeight and pad around the rectangles that LayoutAt
// computed.
WatchMetrics WatchPanel::Metrics() const
{
    return WatchMetrics{}.Scaled([this](int length) { return Dip(length); });
}

// Gives the same layout for the same size as long as the series, span, notice and ranking don't
// change. That lets a mouse handler find what was painted without a stored copy.
WatchLayout WatchPanel::LayoutAt(const wxSize& size) const
{
    const WatchRange range = WatchRangeOf(series.Points(), span);
    const WatchMetrics metrics = Metrics();
    // The axes follow what is visible; their maxima don't depend on the
    // thinning, which keeps every slice's highest value.
    const std::vector<WatchPoint> pace = Visible(range, WatchFigure::Pace, size.x);
    // The joined list is not in time order, as the pace points follow the agent points. It serves
    // only to give the layout the values its axes must cover; the lines are drawn from separate
    // calls to Visible.
    std::vector<WatchPoint> both = Visible(range, WatchFigure::Agents, size.x);
    both.insert(both.end(), pace.begin(), pace.end());
    return ComputeWatchLayout(size.x, size.y, range, both, !notice.empty(), ranking.size(), metrics);
}

// The mouse handlers look up rows and span buttons in this layout, so it uses the client size of
// the moment.
WatchLayout WatchPanel::PageLayout() const
{
    return LayoutAt(GetClientSize());
}

// A plot 600 wide asks for at most 1200 points. The floor of 50 makes that at least 100, and it
// keeps a zero or negative width from reaching the cast to an unsigned type.
std::vector<WatchPoint> WatchPanel::Visible(const WatchRange& range, WatchFigure figure, double plotWidth) const
{
    // About two points per pixel column are as many as a line can show.
    const auto most = static_cast<std::size_t>(std::max(plotWidth, 50.0) * 2.0);
    return WatchVisiblePoints(series.Points(), range, figure, most);
}

// Returns null for a row outside the ranking. The caller owns the menu and must keep it alive
// while it is open; the handlers hold this, so the panel has to outlive the menu as well.
std::unique_ptr<wxMenu> WatchPanel::CreateContextMenu(std::size_t row)
{
    if (row >= ranking.size()) {
        return nullptr;
    }
    // A copy, which the handlers capture in turn. The ranking may be replaced while the menu is
    // open, and a reference or a row number could then mean another classifier.
    const Classifier classifier = ranking[row].classifier;
    const bool eligible = IsKillEligible(classifier);
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_WATCH_KILL_ALL, "Kill All")->Enable(eligible);
    menu->Append(ID_WATCH_KILL_PERCENTAGE, "Kill Percentage...")->Enable(eligible);
    // For a classifier that can't be killed both entries are still listed, but greyed, and no
    // handler is bound.
    if (eligible) {
        menu->Bind(
            wxEVT_MENU,
            [this, classifier](wxCommandEvent&) {
                if (onKillAll) {
                    onKillAll(classifier);
                }
            },
            ID_WATCH_KILL_ALL);
        menu->Bind(
            wxEVT_MENU,
            [this, classifier](wxCommandEvent&) {
                if (onKillPercentage) {
                    onKillPercentage(classifier);
                }
            },
            ID_WATCH_KILL_PERCENTAGE);
    }
    return menu;
}

void WatchPanel::OnMotion(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    const std::optional<std::size_t> row = WatchRowAt(PageLayout(), at.x, at.y);
    // Compares two optionals, so entering a row, leaving the rows and passing from one row to the
    // next each repaint once, while moves within a row repaint nothing.
    if (row != hoveredRow) {
        hoveredRow = row;
        Refresh();
    }
    event.Skip();
}

void WatchPanel::OnLeave(wxMouseEvent& event)
{
    if (hoveredRow) {
        hoveredRow.reset();
        Refresh();
    }
    event.Skip();
}

void WatchPanel::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (const std::optional<WatchSpan> chosen = WatchSpanAt(PageLayout(), at.x, at.y)) {
        SetSpan(*chosen);
    }
    // The keys 1 to 3 reach OnKeyDown only while the panel has the focus, so any left click takes
    // it, whether or not it hit a span button.
    SetFocus();
    event.Skip();
}

void WatchPanel::OnRightDown(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (const std::optional<std::size_t> row = WatchRowAt(PageLayout(), at.x, at.y)) {
        // PopupMenu returns when the menu has closed, so the unique_ptr keeps it alive for long
        // enough. A right click on a row ends here even without a menu; elsewhere the event goes
        // on.
        if (std::unique_ptr<wxMenu> menu = CreateContextMenu(*row)) {
            PopupMenu(menu.get(), at);
        }
        return;
    }
    event.Skip();
}

void WatchPanel::OnKeyDown(wxKeyEvent& event)
{
    // These are the digits of the main key row; the numeric pad sends codes of its own, which go
    // on through Skip like every other key.
    switch (event.GetKeyCode()) {
    case '1':
        SetSpan(WatchSpan::TenMinutes);
        return;
    case '2':
        SetSpan(WatchSpan::OneHour);
        return;
    case '3':
        SetSpan(WatchSpan::All);
        return;
    default:
        event.Skip();
    }
}

// Without samples there are no plots: a running watch, or a page with no ranking either, gets the
// hint, and History's rows get a page of their own. The three drawing steps at the end rely on
// series not being empty, and they share one layout so that their parts line up.
void WatchPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (series.Empty()) {
        if (watching || ranking.empty()) {
            DrawEmpty(gc, size);
        } else {
            DrawRunsOnly(gc, size);
        }
        return;
    }
    const WatchLayout layout = LayoutAt(size);
    DrawHeader(gc, layout);
    DrawPlots(gc, layout);
    DrawRanking(gc, layout);
}

void WatchPanel::DrawEmpty(wxGraphicsContext& gc, const wxSize& size)
{
    // A watch that has started but not yet polled keeps its state and notice lines.
    if (!state.empty()) {
        const WatchLayout layout = LayoutAt(size);
        DrawHeader(gc, layout);
    }
    gc.SetFont(ScaledUiFont(1.0), PaletteColour(ThemePalette::mutedText));
    // The hint goes by state: with a state text above it the page says that it waits. Taking
    // Dip(32) off the width leaves at least Dip(16) on each side once the text is centred.
    const wxString text = Fitted(gc, state.empty() ? emptyHint : waitingHint, size.x - Dip(32));
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent(text, &width, &height);
    gc.DrawText(text, (size.x - width) * 0.5, (size.y - height) * 0.5);
}

void WatchPanel::DrawRunsOnly(wxGraphicsContext& gc, const wxSize& size)
{
    // No watch yet: History's ranking in its place, the plots' place saying
    // how to start one.
    const WatchLayout layout = LayoutAt(size);
    DrawRanking(gc, layout);
    const WatchRect& top = layout.pacePlot;
    const WatchRect& bottom = layout.agentPlot;
    const double width = std::max(top.width, bottom.width);
    gc.SetFont(ScaledUiFont(1.0), PaletteColour(ThemePalette::mutedText));
    const double lineHeight = TextHeight(gc);
    const wxString lines[] = {
        "Not watching: what piles up comes from History's runs of this world.",
        "Profile > Watch polls the running game every few seconds and shows here how it fares over time."};
    double y = (top.y + bottom.y + bottom.height) * 0.5 - lineHeight;
    for (const wxString& line : lines) {
        const wxString text = Fitted(gc, line, width);
        gc.DrawText(text, top.x + (width - ChartPage::TextWidth(gc, text)) * 0.5, y);
        y += lineHeight * 1.4;
    }
}

void WatchPanel::DrawHeader(wxGraphicsContext& gc, const WatchLayout& layout)
{
    const wxColour textColour = PaletteColour(ThemePalette::text);
    const wxFont font = ScaledUiFont(0.9);
    gc.SetFont(font, textColour);
    // The state text ends Dip(12) before the first span button, and Fitted cuts whatever would run
    // into it.
    const double buttonsLeft = layout.spanButtons[0].x - Dip(12);
    const double lineHeight = TextHeight(gc);
    gc.DrawText(Fitted(gc, ChartPage::ChartText(state), buttonsLeft - layout.header.x), layout.header.x,
                layout.header.y + (layout.header.height - lineHeight) * 0.5);

    // The span buttons: the chosen one filled with the accent colour.
    gc.SetFont(ScaledUiFont(0.85), textColour);
    const double smallHeight = TextHeight(gc);
    for (std::size_t i = 0; i < std::size(kWatchSpans); ++i) {
        // Buttons and spans are paired by index, so layout.spanButtons must follow the order of
        // kWatchSpans.
        const WatchRect& r = layout.spanButtons[i];
        const bool chosen = kWatchSpans[i] == span;
        gc.SetPen(wxPen(PaletteColour(chosen ? ThemePalette::accent : ThemePalette::border), Dip(1)));
        gc.SetBrush(wxBrush(PaletteColour(chosen ? ThemePalette::accent : ThemePalette::panelBackground)));
        gc.DrawRoundedRectangle(r.x, r.y, r.width, r.height, Dip(4));
        // The text colour is part of the font setting on a graphics context, so it is set again
        // for each button.
        gc.SetFont(ScaledUiFont(0.85),
                   chosen ? PaletteColour(ThemePalette::chartBackground) : PaletteColour(ThemePalette::text));
        const wxString label = WatchSpanLabel(kWatchSpans[i]);
        const double width = ChartPage::TextWidth(gc, label);
        gc.DrawText(label, r.x + (r.width - width) * 0.5, r.y + (r.height - smallHeight) * 0.5);
    }

    // The layout may leave the notice no height, and then it is not drawn even though there is a
    // text.
    if (!notice.empty() && layout.notice.height > 0.0) {
        const WatchRect& n = layout.notice;
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(PaletteColour(ThemePalette::warning)));
        gc.DrawRectangle(n.x, n.y, Dip(4), n.height);
        gc.SetFont(font.Bold(), textColour);
        gc.DrawText(Fitted(gc, ChartPage::ChartText(notice), n.width - Dip(12)), n.x + Dip(12),
                    n.y + (n.height - lineHeight) * 0.5);
    }
}

// Needs at least one point in the series, because the latest values are read from its back. Grid
// and labels come first so that the two curves are painted over them.
void WatchPanel::DrawPlots(wxGraphicsContext& gc, const WatchLayout& layout)
{
    const wxColour muted = PaletteColour(ThemePalette::mutedText);
    const wxColour textColour = PaletteColour(ThemePalette::text);
    const wxPen gridPen(PaletteColour(ThemePalette::gridLine), Dip(1), wxPENSTYLE_SOLID);
    const WatchMetrics metrics = Metrics();

    gc.SetFont(ScaledUiFont(0.85), muted);
    gc.DrawText("PACE (1.00x: a tick takes all the time it has)", layout.pacePlot.x,
                layout.pacePlot.y - metrics.titleHeight);
    gc.DrawText("Agents in the world", layout.agentPlot.x, layout.agentPlot.y - metrics.titleHeight);

    gc.SetFont(ScaledUiFont(0.75), muted);
    // Serves both plots: yOf turns a tick's value into a height on the page and text into its
    // label. Labels are right-aligned against the plot: at plot.x 60 with a pad of 8, a label 30
    // wide starts at 26.
    const auto axis = [&](const WatchRect& plot, const std::vector<double>& ticks, auto yOf, auto text) {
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
        layout.agentPlot, layout.agentTicks, [&](double v) { return layout.AgentsY(v); },
        [](double v) { return AgentsText(v); });

    // Times under the lower plot, with a faint line across both plots.
    const double labelY = layout.agentPlot.y + layout.agentPlot.height + metrics.pad * 0.25;
    for (const double t : layout.timeTicks) {
        const double x = layout.XOf(t);
        gc.SetPen(gridPen);
        gc.StrokeLine(x, layout.pacePlot.y, x, layout.pacePlot.y + layout.pacePlot.height);
        gc.StrokeLine(x, layout.agentPlot.y, x, layout.agentPlot.y + layout.agentPlot.height);
        const wxString label = WatchClockText(t);
        const double width = ChartPage::TextWidth(gc, label);
        // The clamp holds the label's centre within the plot, not its edges. In a plot from 60 to
        // 460, a label 40 wide for a tick at 60 runs from 40 to 80. std::clamp needs its bounds in
        // order, so the plot's width must not be negative.
        gc.DrawText(label,
                    std::clamp(x - width * 0.5, layout.agentPlot.x - width * 0.5,
                               layout.agentPlot.x + layout.agentPlot.width - width * 0.5),
                    labelY);
    }

    // PACE 1.0: the engine uses all the time it has per tick; the slow
    // stretches' threshold beside it.
    gc.SetPen(wxPen(muted, Dip(1), wxPENSTYLE_SHORT_DASH));
    const double full = layout.PaceY(1.0);
    gc.StrokeLine(layout.pacePlot.x, full, layout.pacePlot.x + layout.pacePlot.width, full);
    if (paceThreshold) {
        const double y = layout.PaceY(*paceThreshold);
        gc.SetPen(wxPen(PaletteColour(ThemePalette::warning), Dip(1), wxPENSTYLE_DOT));
        gc.StrokeLine(layout.pacePlot.x, y, layout.pacePlot.x + layout.pacePlot.width, y);
        gc.SetFont(ScaledUiFont(0.75), textColour);
        const wxString label = "capture above " + wxString(HistoryPaceText(*paceThreshold));
        const double width = ChartPage::TextWidth(gc, label);
        const double labelX = layout.pacePlot.x + layout.pacePlot.width - width - Dip(4);
        // The label sits just above its line, but not above the plot. With the line at 105, text
        // 14 high and Dip(1) as 1, it would start at 90; in a plot whose top is 100 it starts at
        // 100.
        const double thresholdY = std::max(y - TextHeight(gc) - Dip(1), layout.pacePlot.y);
        // On the chart's background, so the line of a full tick doesn't cross it.
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(PaletteColour(ThemePalette::chartBackground)));
        gc.DrawRectangle(labelX - Dip(2), thresholdY, width + Dip(4), TextHeight(gc));
        gc.DrawText(label, labelX, thresholdY);
    }

    // Builds one path with a separate stretch for each run of points without a gap, and strokes it
    // once. A point with afterGap starts a new stretch, so no line bridges a time without polls.
    const auto line = [&](const std::vector<WatchPoint>& points, auto valueOf, auto yOf, const wxColour& colour) {
        wxGraphicsPath path = gc.CreatePath();
        bool open = false;
        for (const WatchPoint& p : points) {
            const double x = layout.XOf(p.seconds);
            const double y = yOf(valueOf(p));
            if (open && !p.afterGap) {
                path.AddLineToPoint(x, y);
            } else {
                path.MoveToPoint(x, y);
                // A lone poll still shows as a short stroke.
                path.AddLineToPoint(x + 0.5, y);
                open = true;
            }
        }
        wxPen pen(colour, Dip(2), wxPENSTYLE_SOLID);
        // Bevelled joins are cut off at the corner, whereas a mitred join would make a sharp peak
        // reach beyond its value.
        pen.SetJoin(wxJOIN_BEVEL);
        gc.SetPen(pen);
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.StrokePath(path);
    };
    const double plotWidth = layout.pacePlot.width;
    line(
        Visible(layout.range, WatchFigure::Pace, plotWidth), [](const WatchPoint& p) { return p.pace; },
        [&](double v) { return layout.PaceY(v); }, PaletteColour(ThemePalette::accent));
    line(
        Visible(layout.range, WatchFigure::Agents, plotWidth), [](const WatchPoint& p) { return p.agents; },
        [&](double v) { return layout.AgentsY(v); }, PaletteColour(ThemePalette::accentWarm));

    // The latest values at the plots' right, above them.
    const WatchPoint& last = series.Points().back();
    gc.SetFont(ScaledUiFont(0.85).Bold(), textColour);
    // The last point of the whole series, whichever span is chosen.
    const wxString pace = "now " + wxString(HistoryPaceText(last.pace));
    const wxString agents = "now " + AgentsText(last.agents);
    gc.DrawText(pace, layout.pacePlot.x + layout.pacePlot.width - ChartPage::TextWidth(gc, pace),
                layout.pacePlot.y - metrics.titleHeight);
    gc.DrawText(agents, layout.agentPlot.x + layout.agentPlot.width - ChartPage::TextWidth(gc, agents),
                layout.agentPlot.y - metrics.titleHeight);
}

void WatchPanel::DrawRanking(wxGraphicsContext& gc, const WatchLayout& layout)
{
    const WatchRect& list = layout.list;
    const wxColour textColour = PaletteColour(ThemePalette::text);
    const wxColour muted = PaletteColour(ThemePalette::mutedText);
    const wxColour bad = PaletteColour(ThemePalette::bad);

    gc.SetFont(ScaledUiFont(0.9).Bold(), textColour);
    const double titleHeight = TextHeight(gc);
    gc.DrawText("What piles up", list.x, list.y);
    gc.SetFont(ScaledUiFont(0.75), muted);
    const double noteHeight = TextHeight(gc);
    // ChooseRanking leaves the source empty when there is no ranking, and this keeps the sentence
    // below whole in that case.
    const std::string source = rankingSource.empty() ? std::string(kFromTheWatch) : rankingSource;
    gc.DrawText(Fitted(gc, wxString::FromUTF8("Agents now, and their growth per hour, " + source + "."), list.width),
                list.x, list.y + titleHeight + Dip(2));
    gc.DrawText(Fitted(gc, "Right-click a classifier for Kill All or Kill Percentage.", list.width), list.x,
                list.y + titleHeight + Dip(2) + noteHeight);

    // The columns are measured from the list's right edge. In a list 400 wide starting at 0,
    // unscaled, agent counts end at 288, growth ends at 396, and names are cut to 220, which
    // leaves 64 for the counts.
    const double agentsRight = list.x + list.width - Dip(112);
    const double growthRight = list.x + list.width - Dip(4);
    const double nameWidth = agentsRight - Dip(64) - list.x - Dip(4);
    gc.SetFont(ScaledUiFont(0.85), textColour);
    const double rowText = TextHeight(gc);
    for (std::size_t i = 0; i < layout.rowsShown; ++i) {
        // The index isn't checked here. It relies on the layout having been computed by LayoutAt
        // from the current ranking's size.
        const WatchRankRow& row = ranking[i];
        const WatchRect r = layout.Row(i);
        // An empty hoveredRow equals no index, so nothing is highlighted when the mouse is on no
        // row.
        if (hoveredRow == i) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(PaletteColour(ThemePalette::gridLine)));
            gc.DrawRectangle(r.x, r.y, r.width, r.height);
        }
        // Steady growth puts the whole row in bold and its growth figure in the warning colour of
        // the theme's bad entry. The font is set before Fitted measures, since bold text is wider
        // and must be cut sooner.
        const bool piling = row.growth.growsSteadily;
        const wxFont font = piling ? ScaledUiFont(0.85).Bold() : ScaledUiFont(0.85);
        const double y = r.y + (r.height - rowText) * 0.5;
        gc.SetFont(font, textColour);
        wxString label = wxString::FromUTF8(row.classifier.ToString());
        if (!row.name.empty()) {
            label += " " + ChartPage::ChartText(row.name);
        }
        gc.DrawText(Fitted(gc, label, nameWidth), r.x + Dip(4), y);
        const wxString agents = AgentsText(row.agents);
        gc.DrawText(agents, agentsRight - ChartPage::TextWidth(gc, agents), y);
        gc.SetFont(font, piling ? bad : muted);
        const wxString growth = wxString::FromUTF8(GrowthText(row.growth));
        gc.DrawText(growth, growthRight - ChartPage::TextWidth(gc, growth), y);
    }
    if (layout.rowsShown == 0) {
        gc.SetFont(ScaledUiFont(0.85), muted);
        gc.DrawText(Fitted(gc, "No classifiers counted yet.", list.width), list.x, layout.listRows.y);
    }
}

}  // namespace Orvanta
