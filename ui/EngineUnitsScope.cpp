/*
 * Switches the program-wide time display to base ticks while an object lives, then restores the
 * earlier one; when base ticks were already shown, neither step runs and the table isn't touched.
 */
#include "ui/EngineUnitsScope.h"

#include "views/TableView.h"

namespace Orvanta {

EngineUnitsScope::EngineUnitsScope(TableView* shownTable) : table(shownTable), before(CurrentTimeDisplay())
{
    if (before.unit == TimeUnit::BaseTicks) {
        return;
    }
    SetCurrentTimeDisplay(TimeDisplay{TimeUnit::BaseTicks, before.tickMs});
    if (table != nullptr) {
        table->ShowTimeUnit();
    }
}

EngineUnitsScope::~EngineUnitsScope()
{
    if (before.unit == TimeUnit::BaseTicks) {
        return;
    }
    SetCurrentTimeDisplay(before);
    if (table != nullptr) {
        table->ShowTimeUnit();
    }
}

}  // namespace Orvanta
