/*
 * Switches a real main window between the dark and light themes and compares the colours its
 * windows report with the palettes and with earlier snapshots. CollectColours walks the window
 * tree into a map keyed by window pointer, so a snapshot can be compared with a later one only
 * while the same frame and its child windows are alive. The dark mode flag and the settings store
 * are global, not part of the frame, so the tests set or read them around MakeFrame. One test
 * covers the menu command, one what it leaves on disk, and one the system's colour change event.
 */
#include "FrameTestSupport.h"

#include "common/Theme.h"
#include "settings/SettingsKeys.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/Appearance.h"
#include "ui/MenuIds.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Orvanta {

namespace {

using Colours = std::map<const wxWindow*, std::pair<wxColour, wxColour>>;

// Background and foreground of a window and of every window inside it.
void CollectColours(const wxWindow* window, Colours& colours)
{
    // The entry is written before the children are visited, so windows without children are
    // recorded too and end the recursion.
    colours[window] = {window->GetBackgroundColour(), window->GetForegroundColour()};
    for (const wxWindow* child : window->GetChildren()) {
        CollectColours(child, colours);
    }
}

using FrameTheme = FrameTest;

TEST_F(FrameTheme, DarkModeRecoloursEverythingAndBackRestoresExactlyTheLightColours)
{
    MakeFrame();
    // The report is loaded before the light snapshot, so windows that loading may create are in
    // it; the lookup in the dark pass below fails on a window the snapshot lacks.
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    Colours light;
    CollectColours(frame, light);

    // Check only sets the tick and sends no event, so the command has to be sent separately, with
    // the same state.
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
    // The four chart pages share one background, which is a different palette entry from the
    // panels' own.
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
        // One differing window is enough for a view to pass, since some children may rightly keep
        // a colour in both themes.
        bool changed = false;
        for (const auto& [window, colours] : viewDark) {
            const auto before = light.find(window);
            // A window missing from the light snapshot has nothing to be compared with, so the
            // switch must not replace windows inside these views.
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
    // Equal sizes show that no window was added or lost; at() below throws if one was replaced by
    // another.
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

TEST_F(FrameTheme, TheUsersChoiceIsKeptForTheNextStart)
{
    MakeFrame();
    // Dark comes first and light second, so the second pass must overwrite a stored choice. A
    // stored false is still a choice: it must read back as false, not as an empty optional.
    for (const bool dark : {true, false}) {
        Command(ID_DARK_MODE, dark);
        // Reading a fresh copy from disk shows that the command has already written the choice,
        // with the frame still open.
        const std::unique_ptr<wxConfigBase> stored = ReopenSettings();
        WxConfigSettingsStore store(*stored);
        EXPECT_EQ(ReadDarkModeChoice(store), std::optional<bool>(dark));
    }
}

// The desktop's colours change while the program runs: the program follows
// them in every view, summary strip included, unless the user chose a theme.
TEST_F(FrameTheme, ADesktopThemeChangeIsFollowedOnlyWithoutTheUsersChoice)
{
    const std::optional<bool> desktopDark = DesktopPrefersDarkTheme();
#ifdef __WXGTK__
    // Under GTK a missing answer is a failure; on other platforms it only skips the test.
    ASSERT_TRUE(desktopDark.has_value()) << "GTK tells the theme's colours";
#else
    if (!desktopDark) {
        GTEST_SKIP() << "this desktop doesn't say which theme it prefers";
    }
#endif
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "not chosen");
        {
            WxConfigSettingsStore store(*wxConfigBase::Get(false));
            if (chosen) {
                // The stored choice is the opposite of the desktop's theme, so following the
                // desktop by mistake gives a different result.
                WriteDarkModeChoice(store, !*desktopDark);
            } else {
                // Emptying the whole store leaves no choice behind when the frame is made.
                wxConfigBase::Get(false)->DeleteAll();
            }
        }
        // Started in the other theme than the desktop's.
        SetDarkMode(!*desktopDark);
        MakeFrame();
        wxSysColourChangedEvent changed;
        frame->ProcessWindowEvent(changed);
        // No event loop runs here, so work that was queued while the event was handled has to be
        // run by hand before the checks.
        wxTheApp->ProcessPendingEvents();

        // With a light desktop both passes start dark: without a choice the window must turn
        // light, with the stored choice it must stay dark.
        const bool expected = chosen ? !*desktopDark : *desktopDark;
        EXPECT_EQ(IsDarkMode(), expected);
        EXPECT_EQ(frame->GetMenuBar()->IsChecked(ID_DARK_MODE), expected);
        const ThemePalette& palette = expected ? DarkPalette() : LightPalette();
        EXPECT_EQ(frame->Summary()->GetBackgroundColour(), ToColour(palette[ThemePalette::panelBackground]));
        EXPECT_EQ(frame->PiePage()->GetBackgroundColour(), ToColour(palette[ThemePalette::chartBackground]));
    }
}

}  // namespace

}  // namespace Orvanta
