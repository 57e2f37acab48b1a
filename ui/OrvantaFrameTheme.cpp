// View > Dark mode: switches the theme and recolours everything.

#include "common/Theme.h"
#include "settings/SettingsKeys.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/Appearance.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/HistoryPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"
#include "views/WatchPanel.h"

#include <wx/confbase.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace Orvanta {

void OrvantaFrame::OnToggleDarkMode(wxCommandEvent& event)
{
    SwitchTheme(event.IsChecked());
    // The user's choice holds at every start from now on, over the system's.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WxConfigSettingsStore store(*config);
        WriteDarkModeChoice(store, IsDarkMode());
    }
}

void OrvantaFrame::OnSystemColoursChanged(wxSysColourChangedEvent& event)
{
    event.Skip();
    // Without a choice of the user's the program follows the desktop, also
    // when it changes while the program runs.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WxConfigSettingsStore store(*config);
        if (ReadDarkModeChoice(store)) {
            return;
        }
    }
    const std::optional<bool> dark = DesktopPrefersDarkTheme();
    if (dark && *dark != IsDarkMode()) {
        // After this event: the toolkit updates its own colours first.
        CallAfter([this, value = *dark] { SwitchTheme(value); });
    }
}

void OrvantaFrame::SwitchTheme(bool dark)
{
    SetDarkMode(dark);
    GetMenuBar()->Check(ID_DARK_MODE, dark);
    const AppearanceChange native = ApplyToolkitAppearance(IsDarkMode());
    RecolourFrame();

    summaryPanel->ApplyTheme();
    tablePage->ApplyTheme();
    piePage->ApplyTheme();
    barPage->ApplyTheme();
    treemapPage->ApplyTheme();
    scatterPage->ApplyTheme();
    historyPage->ApplyTheme();
    watchPage->ApplyTheme();

    Refresh(true);

    // A window half in one theme is never left without a word.
    if (native != AppearanceChange::Applied) {
        SetStatusText(AppearanceChangeText(native), 0);
    }
}

void OrvantaFrame::RecolourFrame()
{
    SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));
    progressPanel->SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));
    progressLabel->SetForegroundColour(PaletteColour(ThemePalette::text));
    RecolourProgressGauge();
}

void OrvantaFrame::RecolourProgressGauge()
{
#if defined(__WXGTK__)
    // GTK draws the gauge's bar in the colours it takes from a dark panel,
    // which hides the part already done; its own colour keeps it visible.
    // Elsewhere the native gauge draws itself.
    progressGauge->SetBackgroundColour(IsDarkMode() ? PaletteColour(ThemePalette::accent) : wxNullColour);
#endif
}

}  // namespace Orvanta
