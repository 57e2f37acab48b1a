// Help > What the figures mean (F1): the help window. Also binds View > Units
// and reads back the unit it keeps.

#include "settings/SettingsKeys.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/dialogs/HelpWindow.h"
#include "views/logic/TimeUnits.h"

#include <wx/confbase.h>

namespace Orvanta {

void OrvantaFrame::BindHelpAndUnitCommands()
{
    Bind(wxEVT_MENU, &OrvantaFrame::OnHelpFigures, this, ID_HELP_FIGURES);
    Bind(wxEVT_MENU, &OrvantaFrame::OnTimeUnit, this, ID_UNITS_BASE_TICKS, ID_UNITS_MICROSECONDS);

    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WxConfigSettingsStore store(*config);
        std::string word;
        if (store.ReadString(std::string("/") + SettingsKeys::timeUnit, word)) {
            chosenTimeUnit = TimeUnitFromWord(word).value_or(TimeUnit::BaseTicks);
        }
    }
    // The pages are made after the menus: they take the unit once they are there.
    CallAfter([this] { ShowTimeUnit(); });
}

void OrvantaFrame::OnHelpFigures(wxCommandEvent&)
{
    ShowHelp(this);
}

}  // namespace Orvanta
