// View > Units: the unit the table, the summary and the hover cards show
// times in. Saved reports keep the engine's own units whatever is chosen.

#include "settings/SettingsKeys.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/logic/TimeUnits.h"

#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <array>

namespace Orvanta {

namespace {

// Building the menu, refreshing it and handling a pick all walk this one table, so an entry added
// here reaches all three, in menu order.
struct UnitItem {
    TimeUnit unit;
    int id;
};
constexpr std::array unitItems{UnitItem{TimeUnit::BaseTicks, ID_UNITS_BASE_TICKS},
                               UnitItem{TimeUnit::Milliseconds, ID_UNITS_MILLISECONDS},
                               UnitItem{TimeUnit::Microseconds, ID_UNITS_MICROSECONDS}};

}  // namespace

void OrvantaFrame::AppendUnitsMenu(wxMenu& viewMenu)
{
    auto* units = new wxMenu;
    for (const UnitItem& item : unitItems) {
        const TimeUnitMenuText text = TimeUnitMenu(item.unit);
        // Radio items appended in a row form one group, whose first item is checked until
        // ShowTimeUnit checks another.
        units->AppendRadioItem(item.id, text.label, text.help);
    }
    viewMenu.Append(ID_UNITS_MENU, "&Units", units);
}

// Changes the unit without storing it; OnTimeUnit is what writes the settings.
void OrvantaFrame::ChooseTimeUnit(TimeUnit unit)
{
    chosenTimeUnit = unit;
    ShowTimeUnit();
}

void OrvantaFrame::ShowTimeUnit()
{
    const ProfileReport* shown = report.get();
    // The unit shown may differ from the chosen one, which stays untouched: ShowReport calls this
    // again, so each new report is tried against the user's choice.
    const TimeUnit unit = ShownTimeUnit(chosenTimeUnit, shown);
    // Set ahead of the refreshes below, so that they redraw with it.
    SetCurrentTimeDisplay(TimeDisplay{unit, kStandardTickMs});
    if (wxMenuBar* menuBar = GetMenuBar()) {
        for (const UnitItem& item : unitItems) {
            wxMenuItem* menuItem = menuBar->FindItem(item.id);
            if (menuItem == nullptr) {
                continue;
            }
            const TimeUnitChoice choice = TimeUnitAvailability(item.unit, shown);
            menuItem->Enable(choice.available);
            menuItem->SetHelp(choice.available ? wxString::FromUTF8(TimeUnitMenu(item.unit).help)
                                               : wxString::FromUTF8(choice.reason));
            if (item.unit == unit) {
                // Checking a radio item unchecks the rest of its group and sends no menu event, so
                // OnTimeUnit isn't entered from here.
                menuItem->Check(true);
            }
        }
    }
    if (tablePage != nullptr) {
        tablePage->ShowTimeUnit();
    }
    if (summaryPanel != nullptr) {
        summaryPanel->Refresh();
    }
    if (wxWindow* page = notebook != nullptr ? notebook->GetCurrentPage() : nullptr) {
        page->Refresh();
    }
}

void OrvantaFrame::OnTimeUnit(wxCommandEvent& event)
{
    for (const UnitItem& item : unitItems) {
        if (item.id != event.GetId()) {
            continue;
        }
        // Shown before it is stored: without a settings store, or when the write fails, the unit
        // still applies to this run.
        ChooseTimeUnit(item.unit);
        if (wxConfigBase* config = wxConfigBase::Get(false)) {
            WxConfigSettingsStore store(*config);
            // The flush is tried only after the write has succeeded.
            if (!(store.WriteString(std::string("/") + SettingsKeys::timeUnit, TimeUnitWord(item.unit)) &&
                  store.Flush())) {
                SetStatusText("Couldn't keep the unit in the settings.", 0);
            }
        }
        return;
    }
}

}  // namespace Orvanta
