// The Findings page: its findings for the report on display, and what its
// buttons do.

#include "diagnosis/Findings.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "views/FindingsPanel.h"
#include "views/logic/FindingsLayout.h"

#include <wx/event.h>

#include <vector>

namespace Orvanta {

void OrvantaFrame::ShowFindings()
{
    const ProfileReport& shown = *report;
    const bool hasReport = !shown.classifiers.empty() || !shown.source.empty();
    if (!hasReport) {
        findingsPage->SetFindings({}, false);
        return;
    }
    FindingsInput input;
    input.runs = RepeatedRunsOf(history->Runs(), shown);
    if (baseline->Report()) {
        input.baselineRuns.push_back(&*baseline->Report());
    }
    std::string basis =
        FindingsBasisText(input.runs.size(), shown.source, baseline->Report().has_value(), baseline->Name());
    std::vector<Finding> findings = FindFindings(input);
    // A button is offered only for an action something here carries out:
    // measuring without rendering only through the handler.
    if (!otherFindingActions) {
        for (Finding& finding : findings) {
            std::erase_if(finding.actions,
                          [](FindingAction action) { return action == FindingAction::MeasureWithoutRendering; });
        }
    }
    findingsPage->SetFindings(std::move(findings), true, std::move(basis));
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
        break;
    }
    if (otherFindingActions) {
        otherFindingActions(action, classifier);
    }
}

}  // namespace Orvanta
