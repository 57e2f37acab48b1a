// The Findings page: its findings for the report on display, and what its
// buttons do.

#include "capture/TimerRatesSeen.h"
#include "diagnosis/Findings.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/FrameWatch.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "views/FindingsPanel.h"
#include "views/WatchPanel.h"
#include "views/logic/FindingsLayout.h"
#include "views/logic/TableRunColumns.h"
#include "views/logic/WatchRuns.h"

#include <wx/event.h>

#include <vector>

namespace Orvanta {

namespace {

// The agent counts the findings judge piling up by: a running watch's of the
// shown world, which counts far more often than History's runs do, else
// those of History's runs of it.
std::vector<AgentCountSeries> AgentCountsOf(const FrameWatch& watch, const ProfileReport& shown,
                                            const std::vector<const ProfileReport*>& runs)
{
    if (watch.Running() && watch.Page() != nullptr && !shown.source.empty() &&
        watch.Page()->Series().World() == shown.source) {
        std::vector<AgentCountSeries> counts = watch.Page()->Series().AgentCounts();
        if (!counts.empty()) {
            return counts;
        }
    }
    return runs.size() < 2 ? std::vector<AgentCountSeries>{} : AgentCountsFromRuns(RunsOfWorld(runs, shown, false));
}

}  // namespace

void OrvantaFrame::ShowFindings()
{
    const ProfileReport& shown = *report;
    const bool hasReport = !shown.classifiers.empty() || !shown.source.empty();
    if (!hasReport) {
        findingsPage->SetFindings({}, false);
        return;
    }
    // Worked out when the page is first drawn or asked for, from the report,
    // History and the baseline as they are then: over a large report the
    // findings take longer than everything else a new report shows, and most
    // reports are never looked at on that page. Every new report, baseline or
    // run sets this again.
    findingsPage->SetFindingsLater([this] {
        const ProfileReport& current = *report;
        FindingsInput input;
        input.runs = RepeatedRunsOf(history->Runs(), current);
        if (baseline->Report()) {
            input.baselineRuns.push_back(&*baseline->Report());
        }
        input.timerRates = timerRatesSeen.For(current.source);
        input.agentCounts = AgentCountsOf(*watch, current, input.runs);
        FindingsPanel::Content content;
        content.basis =
            FindingsBasisText(input.runs.size(), current.source, baseline->Report().has_value(), baseline->Name());
        content.findings = FindFindings(input);
        content.hasReport = true;
        return content;
    });
}

void OrvantaFrame::RememberTimerRates(const ClassifierScripts& scripts, const std::string& name)
{
    // Read from the world of the report on display: its findings count them.
    timerRatesSeen.Remember(report->source, scripts, name);
    ShowFindings();
}

void OrvantaFrame::RunFindingAction(FindingAction action, const std::optional<Classifier>& classifier)
{
    switch (action) {
    case FindingAction::Kill:
        if (classifier) {
            KillAll(*classifier);
        }
        return;
    case FindingAction::RepeatRuns: {
        wxCommandEvent event(wxEVT_MENU, ID_RUN_PROFILE);
        OnRunProfile(event);
        return;
    }
    case FindingAction::ShowScripts:
        if (classifier) {
            ShowScripts(*classifier);
        }
        return;
    case FindingAction::Pause:
        if (classifier) {
            PauseAgents(*classifier);
        }
        return;
    case FindingAction::SlowTimer:
        if (classifier) {
            SlowTimer(*classifier);
        }
        return;
    case FindingAction::MeasureWithoutRendering:
        MeasureWithoutRendering();
        return;
    }
}

}  // namespace Orvanta
