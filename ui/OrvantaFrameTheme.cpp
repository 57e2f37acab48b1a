// View > Dark mode: switches the theme and recolours everything.

#include "app/Theme.h"
#include "ui/Appearance.h"
#include "ui/OrvantaFrame.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"

#include <wx/panel.h>
#include <wx/stattext.h>

void OrvantaFrame::OnToggleDarkMode(wxCommandEvent& event)
{
    SetDarkMode(event.IsChecked());
    ApplyToolkitAppearance(IsDarkMode());
    RecolourFrame();

    summaryPanel->ApplyTheme();
    tablePage->ApplyTheme();
    piePage->ApplyTheme();
    barPage->ApplyTheme();
    treemapPage->ApplyTheme();
    scatterPage->ApplyTheme();

    Refresh(true);
}

void OrvantaFrame::RecolourFrame()
{
    SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));
    progressPanel->SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));
    progressLabel->SetForegroundColour(PaletteColour(ThemePalette::text));
}
