#include "FrameTestSupport.h"

#include "app/Theme.h"
#include "app/WxConfigSettingsStore.h"

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/event.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <fstream>

TempDirectory::TempDirectory()
{
    char pattern[] = "/tmp/orvanta-ui-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made != nullptr ? wxString(made) : wxString();
}

TempDirectory::~TempDirectory()
{
    if (!path.empty()) {
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
}

wxString TempDirectory::File(const wxString& name) const
{
    return wxFileName(path, name).GetFullPath();
}

wxString TempDirectory::Write(const wxString& name, const std::string& text) const
{
    const wxString file = File(name);
    std::ofstream out(file.fn_str(), std::ios::binary | std::ios::trunc);
    out << text;
    return file;
}

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void FrameTest::SetUp()
{
    ASSERT_FALSE(dir.Path().empty());
    SetDarkMode(false);
    settingsPath = dir.File("preferences.ini");
    delete wxConfigBase::Set(OpenWxFileStore(settingsPath.utf8_string()).release());
    installed = std::make_unique<ScopedUserPrompts>(prompts);
}

void FrameTest::TearDown()
{
    DestroyFrame();
    installed.reset();
    delete wxConfigBase::Set(nullptr);
    SetDarkMode(false);
}

OrvantaFrame& FrameTest::MakeFrame()
{
    DestroyFrame();
    frame = new OrvantaFrame();
    frame->Show();
    return *frame;
}

void FrameTest::DestroyFrame()
{
    if (frame != nullptr) {
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

void FrameTest::Command(int id, bool checked)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(checked ? 1 : 0);
    frame->ProcessWindowEvent(event);
}

wxString FrameTest::Status(int field) const
{
    return frame->GetStatusBar()->GetStatusText(field);
}

std::unique_ptr<wxConfigBase> FrameTest::ReopenSettings() const
{
    return OpenWxFileStore(settingsPath.utf8_string());
}

std::string SmallReportCsv()
{
    return "Profile ticks: 600 Average PACE: 1.25 \n"
           "\n"
           "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
           "2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005\n"
           "1 2 3, 24000, 20, 1.5e-05, 0.0003\n"
           "\n"
           "Total average time spent on agent updates: 0.0008 \n";
}

wxString SampleReportPath()
{
    return ORVANTA_SAMPLE_REPORT;
}
