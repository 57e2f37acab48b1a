#pragma once

#include "report/Classifier.h"
#include "views/logic/WatchLayout.h"
#include "views/logic/WatchSeries.h"

#include "views/ChartPanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxGraphicsContext;
class wxKeyEvent;
class wxMenu;
class wxMouseEvent;

namespace Orvanta {

// The "Watch" page: while a watch runs, PACE and the world's agents over time
// (the last ten minutes, the last hour or the whole watch, chosen with the
// buttons at the top right or the keys 1, 2 and 3), and the classifiers whose
// agents grow fastest, those that grow without end first: from the watch, or
// from History's runs of the world on display when no watch is counting. A line above the
// charts says what the watch does, and another what happened to the game when
// it went away. A right click on a classifier offers the kill actions
// (killAll and killPercentage with its classifier).
class WatchPanel : public ChartPanel {
public:
    using KillCallback = std::function<void(const Classifier&)>;

    WatchPanel(wxWindow* parent, KillCallback killAll, KillCallback killPercentage);
    ~WatchPanel() override = default;

    // A new watch: forgets the last one's polls.
    void BeginWatch();
    // The watch stopped: its polls stay in view, and "What piles up" comes
    // from History's runs again when they give it.
    void EndWatch();
    // "What piles up" from History's runs of the world on display (rows
    // empty: none), with where it comes from ("from 5 runs in History over
    // 2 h"). Shown while no running watch has counted a classifier.
    void SetRunsRanking(std::vector<WatchRankRow> rows, std::string source);
    void AddSample(const WatchSample& sample);
    // The game went away: no line joins the polls before and after.
    void MarkGap();
    // What the watch does ("Watching: ..."), always shown; UTF-8.
    void SetState(const std::string& text);
    // What happened to the game, shown under the state until cleared (empty).
    void SetNotice(const std::string& text);
    // The threshold of the slow stretches, drawn on the PACE chart; none: no line.
    void SetPaceThreshold(std::optional<double> pace);

    void SetSpan(WatchSpan chosen);
    WatchSpan Span() const { return span; }

    const WatchSeries& Series() const { return series; }
    // The ranking shown, and where it comes from ("from the watch, last
    // hour", or History's runs as SetRunsRanking said).
    const std::vector<WatchRankRow>& Ranking() const { return ranking; }
    const std::string& RankingSource() const { return rankingSource; }
    // The watch's own ranking, shown or not.
    const std::vector<WatchRankRow>& WatchRanking() const { return watchRanking; }
    const std::string& State() const { return state; }
    const std::string& Notice() const { return notice; }

    // The menu of a ranking row: Kill All and Kill Percentage..., enabled for
    // a classifier whose agents may be deleted. Null for no such row.
    std::unique_ptr<wxMenu> CreateContextMenu(std::size_t row);

    // The layout at the page's size, as the last paint used it.
    WatchLayout PageLayout() const;

    void Draw(wxGraphicsContext& gc, const wxSize& size) override;

private:
    WatchMetrics Metrics() const;
    WatchLayout LayoutAt(const wxSize& size) const;
    std::vector<WatchPoint> Visible(const WatchRange& range, WatchFigure figure, double plotWidth) const;

    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    void ChooseRanking();
    void DrawEmpty(wxGraphicsContext& gc, const wxSize& size);
    void DrawRunsOnly(wxGraphicsContext& gc, const wxSize& size);
    void DrawHeader(wxGraphicsContext& gc, const WatchLayout& layout);
    void DrawPlots(wxGraphicsContext& gc, const WatchLayout& layout);
    void DrawRanking(wxGraphicsContext& gc, const WatchLayout& layout);

    KillCallback onKillAll;
    KillCallback onKillPercentage;
    WatchSeries series;
    std::vector<WatchRankRow> ranking;
    std::string rankingSource;
    std::vector<WatchRankRow> watchRanking;
    std::vector<WatchRankRow> runsRanking;
    std::string runsSource;
    bool watching = false;
    std::string state;
    std::string notice;
    std::optional<double> paceThreshold;
    WatchSpan span = WatchSpan::OneHour;
    std::optional<std::size_t> hoveredRow;
};

}  // namespace Orvanta
