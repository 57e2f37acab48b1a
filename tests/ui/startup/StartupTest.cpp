// Start-up as the program does it: the application object's OnInit with a CSV
// file named on the command line (relative to the working directory), a home
// directory of its own for the settings store, no settings file yet.
//
// The application is started once, in main, before the tests look at what it
// built.

#include "app/OrvantaApp.h"
#include "settings/SettingsStoreSetup.h"
#include "settings/WxConfigSettingsStore.h"
#include "common/Theme.h"
#include "ui/OrvantaFrame.h"
#include "ui/MenuIds.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Orvanta;

using namespace Orvanta;

namespace {

std::string home;
bool initialised = false;

const char* const reportCsv = "Profile ticks: 1200 Average PACE: 0.97 \n"
                              "\n"
                              "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
                              "2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005\n"
                              "1 2 3, 24000, 20, 1.5e-05, 0.0003\n"
                              "4 1 1 (Norn), 4800, 4, 0.0042, 0.0168\n"
                              "\n"
                              "Total average time spent on agent updates: 0.0176 \n";

OrvantaFrame* MainFrame()
{
    return dynamic_cast<OrvantaFrame*>(wxTheApp->GetTopWindow());
}

TEST(StartUp, OnInitSucceeds)
{
    EXPECT_TRUE(initialised);
}

TEST(StartUp, TheCommandLineFileIsLoadedWithItsFullPath)
{
    OrvantaFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    const wxString fullPath = wxString::FromUTF8(home) + "/reports/start.csv";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Loaded " + fullPath + " (3 classifiers)");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "PACE 0.970x");
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(3).StartsWith("File saved "));
    EXPECT_EQ(frame->Report().source, "start.csv");
    EXPECT_EQ(frame->Report().classifiers.size(), 3u);
}

// The settings file lives in the XDG config folder; the file an earlier
// version left in ~/.Orvanta was moved there with its values.
TEST(StartUp, TheSettingsFileIsMovedToTheXdgConfigFolder)
{
    EXPECT_EQ(wxTheApp->GetAppName(), "Orvanta");
    EXPECT_EQ(wxTheApp->GetAppDisplayName(), "Orvanta");
    const wxString settingsFile = wxString::FromUTF8(home) + "/.config/Orvanta/preferences.ini";
    EXPECT_EQ(SettingsFilePath(), settingsFile);
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(FileStorePath(*wxConfigBase::Get(false)), settingsFile.utf8_string());
    EXPECT_TRUE(wxFileName::FileExists(settingsFile));
    EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(home) + "/.Orvanta/preferences.ini"));
    EXPECT_EQ(wxConfigBase::Get(false)->Read("files/lastSaveDir", wxString()), "/srv/old-saves");
    EXPECT_EQ(MainFrame()->LastSaveDir(), "/srv/old-saves");
}

TEST(StartUp, WithoutASystemSettingTheThemeIsLight)
{
    EXPECT_FALSE(IsDarkMode());
    EXPECT_TRUE(GetThemeState().detected);
    OrvantaFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_DARK_MODE));
}

void WriteFile(const std::string& path, const char* text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }

    char pattern[] = "/tmp/orvanta-start-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    home = pattern;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The settings an earlier version left in its own folder.
    wxFileName::Mkdir(home + "/.Orvanta", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(home + "/.Orvanta/preferences.ini", "[files]\nlastSaveDir=/srv/old-saves\n");
    const std::string reports = home + "/reports";
    wxFileName::Mkdir(reports, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFile(reports + "/start.csv", reportCsv);
    if (chdir(reports.c_str()) != 0) {
        std::perror("chdir");
        return 1;
    }

    // The program's command line: the file, relative to the working directory.
    char program[] = "orvanta";
    char file[] = "start.csv";
    char* appArgv[] = {program, file, nullptr};
    int appArgc = 2;

    wxApp::SetInstance(new OrvantaApp);
    if (!wxEntryStart(appArgc, appArgv)) {
        std::fprintf(stderr, "The toolkit could not be started (is DISPLAY set? run under xvfb-run -a).\n");
        return 1;
    }
    initialised = wxTheApp->CallOnInit();

    const int result = RUN_ALL_TESTS();

    if (wxWindow* top = wxTheApp->GetTopWindow()) {
        top->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(wxString::FromUTF8(home), wxPATH_RMDIR_RECURSIVE);
    return result;
}
