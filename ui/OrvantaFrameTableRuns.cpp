// The table's columns drawn from History and the watch: how fast each
// classifier's agents pile up in the shown world (from a running watch of it,
// else from History's runs of it), each classifier's time over repeated runs,
// and the Watch page's "What piles up" from History's runs while no watch has
// counted the world.

#include "ui/FrameHistory.h"
#include "ui/FrameWatch.h"
#include "ui/OrvantaFrame.h"
#include "views/TableView.h"
#include "views/WatchPanel.h"
#include "views/logic/FindingsLayout.h"
#include "views/logic/TableRunColumns.h"
#include "views/logic/WatchRuns.h"

#include <vector>

namespace Orvanta {

void OrvantaFrame::ShowTableRuns()
{
    const ProfileReport& shown = *report;
    // The shown report alone when it isn't one of History's.
    const std::vector<const ProfileReport*> runs = RepeatedRunsOf(history->Runs(), shown);
    const std::vector<const ProfileReport*> runsOfWorld =
        runs.size() < 2 ? std::vector<const ProfileReport*>{} : RunsOfWorld(runs, shown, false);
    const WatchSeries* watched = watch && watchPage != nullptr && watch->Running() ? &watchPage->Series() : nullptr;
    GrowthChoice growth = ChooseGrowth(watched, shown.source, runsOfWorld);
    tablePage->SetAgentGrowth(std::move(growth.perHour), std::move(growth.tooltip));
    tablePage->SetRunSpread(runs.size() < 2 ? ByClassifier<TimeSpread>{}
                                            : TimeSpreadFromRuns(RunsOfWorld(runs, shown, true)));
    if (watchPage != nullptr) {
        watchPage->SetRunsRanking(RankingFromRuns(runsOfWorld), FromRunsText(SpanOfRuns(runsOfWorld)));
    }
}

void OrvantaFrame::ShowWatchCounts(bool findingsToo)
{
    ShowTableRuns();
    if (findingsToo) {
        ShowFindings();
    }
}

}  // namespace Orvanta
