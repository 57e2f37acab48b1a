#include "FrameTestSupport.h"

#include "common/Theme.h"
#include "ui/MenuIds.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"

#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <map>
#include <utility>

namespace Orvanta {

namespace {

using Colours = std::map<const wxWindow*, std::pair<wxColour, wxColour>>;

// Background and foreground of a window and of every window inside it.
void CollectColours(const wxWindow* window, Colours& colours)
{
    colours[window] = {window->GetBackgroundColour(), window->GetForegroundColour()};
    for (const wxWindow* child : window->GetChildren()) {
        CollectColours(child, colours);
    }
}

using FrameTheme = FrameTest;

TEST_F(FrameTheme, DarkModeRecoloursEverythingAndBackRestoresExactlyTheLightColours)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    Colours light;
    CollectColours(frame, light);

    frame->GetMenuBar()->Check(ID_DARK_MODE, true);
    Command(ID_DARK_MODE, true);
    EXPECT_TRUE(IsDarkMode());
    EXPECT_EQ(frame->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::windowBackground]));
    EXPECT_EQ(frame->ProgressPanel()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::panelBackground]));
    EXPECT_EQ(frame->ProgressLabel()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
#if defined(__WXGTK__)
    // On the dark panel GTK would hide the gauge's bar: it has a colour of its own.
    EXPECT_EQ(frame->ProgressGauge()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::accent]));
#endif
    const wxColour darkChart = ToColour(DarkPalette()[ThemePalette::chartBackground]);
    EXPECT_EQ(frame->PiePage()->GetBackgroundColour(), darkChart);
    EXPECT_EQ(frame->BarPage()->GetBackgroundColour(), darkChart);
    EXPECT_EQ(frame->TreemapPage()->GetBackgroundColour(), darkChart);
    EXPECT_EQ(frame->ScatterPage()->GetBackgroundColour(), darkChart);
    // The summary and the table recolour themselves too.
    const wxWindow* views[] = {frame->Summary(), frame->TablePage()};
    for (const wxWindow* view : views) {
        Colours viewDark;
        CollectColours(view, viewDark);
        bool changed = false;
        for (const auto& [window, colours] : viewDark) {
            const auto before = light.find(window);
            ASSERT_NE(before, light.end()) << window->GetName();
            changed = changed || colours != before->second;
        }
        EXPECT_TRUE(changed) << view->GetName();
    }

    frame->GetMenuBar()->Check(ID_DARK_MODE, false);
    Command(ID_DARK_MODE, false);
    EXPECT_FALSE(IsDarkMode());
    Colours back;
    CollectColours(frame, back);
    ASSERT_EQ(back.size(), light.size());
    for (const auto& [window, colours] : light) {
        EXPECT_EQ(back.at(window).first, colours.first)
            << window->GetName() << " (" << window->GetClassInfo()->GetClassName() << ") background "
            << back.at(window).first.GetAsString().utf8_string() << " instead of "
            << colours.first.GetAsString().utf8_string();
        EXPECT_EQ(back.at(window).second, colours.second)
            << window->GetName() << " (" << window->GetClassInfo()->GetClassName() << ") foreground";
    }
}

}  // namespace

}  // namespace Orvanta
