// The table's columns drawn from History: how fast each classifier's agents
// pile up over the runs of the shown world, and each classifier's time over
// repeated runs.

#include "ui/FrameHistory.h"
#include "ui/OrvantaFrame.h"
#include "views/TableView.h"
#include "views/logic/FindingsLayout.h"
#include "views/logic/TableRunColumns.h"

#include <vector>

namespace Orvanta {

void OrvantaFrame::ShowTableRuns()
{
    const ProfileReport& shown = *report;
    // The shown report alone when it isn't one of History's.
    const std::vector<const ProfileReport*> runs = RepeatedRunsOf(history->Runs(), shown);
    if (runs.size() < 2) {
        tablePage->SetAgentGrowth({});
        tablePage->SetRunSpread({});
        return;
    }
    tablePage->SetAgentGrowth(AgentGrowthFromRuns(RunsOfWorld(runs, shown, false)));
    tablePage->SetRunSpread(TimeSpreadFromRuns(RunsOfWorld(runs, shown, true)));
}

}  // namespace Orvanta
