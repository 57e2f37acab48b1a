/*
 * Checks what the main window keeps between runs: its client size and the folders last used for
 * opening and saving. The tests either close a frame and read the settings file back, or write
 * values first and build a frame over them. Both sides meet in the global wxConfigBase that the
 * fixture installs before each test, while ReopenSettings reads the file afresh and so shows what
 * reached the disk. After a successful Close the toolkit owns the frame's deletion, so the tests
 * clear their pointer and run an idle pass before going on.
 */
#include "FrameTestSupport.h"

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filename.h>

#include "settings/WxConfigSettingsStore.h"

#include <gmock/gmock.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <functional>

namespace Orvanta {

namespace {

class FrameSettings : public FrameTest {
protected:
    // Plants a size as an earlier run would have left it. It has to run before MakeFrame, whose
    // new frame applies the stored size.
    void Store(long width, long height)
    {
        wxConfigBase* config = wxConfigBase::Get();
        config->Write("window/w", width);
        config->Write("window/h", height);
        config->Flush();
    }
};

TEST_F(FrameSettings, ClosingWritesTheFourKeysToTheFile)
{
    MakeFrame();
    const wxString csv = dir.Write("small.csv", SmallReportCsv());
    prompts.fileAnswers.push_back(csv);
    Command(wxID_OPEN);
    prompts.fileAnswers.push_back(dir.File("out.csv"));
    Command(wxID_SAVEAS);
    frame->SetClientSize(900, 650);
    const wxSize client = frame->GetClientSize();

    // Close runs the close handler, which saves. The pointer is then cleared, or TearDown would
    // destroy the frame a second time, and the idle pass carries out the delayed deletion.
    ASSERT_TRUE(frame->Close());
    frame = nullptr;  // the toolkit destroys it
    wxTheApp->ProcessIdle();

    const std::unique_ptr<wxConfigBase> stored = ReopenSettings();
    long width = 0;
    long height = 0;
    EXPECT_TRUE(stored->Read("window/w", &width));
    EXPECT_TRUE(stored->Read("window/h", &height));
    EXPECT_EQ(width, client.GetWidth());
    EXPECT_EQ(height, client.GetHeight());
    // A missing key would read as the empty default, which can't equal the folder, as SetUp has
    // checked that its path isn't empty.
    EXPECT_EQ(stored->Read("files/lastOpenDir", wxString()), dir.Path());
    EXPECT_EQ(stored->Read("files/lastSaveDir", wxString()), dir.Path());
}

TEST_F(FrameSettings, ExitClosesThroughTheCloseHandler)
{
    MakeFrame();
    Command(wxID_EXIT);
    frame = nullptr;
    wxTheApp->ProcessIdle();
    // Written at every close (the size only when there is one to keep).
    wxString folder;
    // Read returns whether the key exists, so an empty folder counts as written.
    EXPECT_TRUE(ReopenSettings()->Read("files/lastSaveDir", &folder));
}

TEST_F(FrameSettings, ASizeIsRestoredOnlyWhenBothSidesExceed200)
{
    const wxSize initial = MakeFrame().GetClientSize();
    DestroyFrame();

    struct Case {
        long width;
        long height;
        bool restored;
    };
    // The limit is strict: 201 on both sides passes, while 200 on either side drops the pair even
    // though the other side is 800.
    const Case cases[] = {{201, 201, true}, {900, 640, true}, {200, 800, false}, {800, 200, false}};
    for (const Case& c : cases) {
        // From the second case on, the previous frame is still open here. MakeFrame removes it
        // with Destroy, which sends no close event, so the close handler doesn't save its size
        // over the pair just stored.
        Store(c.width, c.height);
        MakeFrame();
        if (c.restored) {
            // No smaller than the frame's minimum, which keeps every control
            // usable, and no larger than the screen.
            const wxSize minimum = frame->GetMinClientSize();
            // The screen's usable area less the frame's borders and bars, because client sizes are
            // compared. std::clamp needs the minimum to be no larger than this.
            const wxSize room = wxDisplay(0u).GetClientArea().GetSize() - (frame->GetSize() - frame->GetClientSize());
            const wxSize expected(std::clamp(int(c.width), minimum.GetWidth(), room.GetWidth()),
                                  std::clamp(int(c.height), minimum.GetHeight(), room.GetHeight()));
            EXPECT_EQ(frame->GetClientSize(), expected) << c.width << "x" << c.height;
        } else {
            EXPECT_EQ(frame->GetClientSize(), initial) << c.width << "x" << c.height;
        }
    }
}

TEST_F(FrameSettings, OnlyOneStoredSideRestoresNothing)
{
    const wxSize initial = MakeFrame().GetClientSize();
    DestroyFrame();
    wxConfigBase::Get()->Write("window/w", 900L);
    MakeFrame();
    EXPECT_EQ(frame->GetClientSize(), initial);
}

TEST_F(FrameSettings, StoredDirectoriesAreTheDialogsStartingPoints)
{
    wxConfigBase::Get()->Write("files/lastOpenDir", "/srv/reports");
    wxConfigBase::Get()->Write("files/lastSaveDir", "/srv/saved");
    MakeFrame();
    EXPECT_EQ(frame->LastOpenDir(), "/srv/reports");
    EXPECT_EQ(frame->LastSaveDir(), "/srv/saved");
    Command(wxID_OPEN);
    ASSERT_EQ(prompts.Of(RecordingUserPrompts::Kind::File).size(), 1u);
    EXPECT_EQ(prompts.Of(RecordingUserPrompts::Kind::File)[0].defaultDir, "/srv/reports");
}

// A size no screen has opens limited to the screen; the limited size is not
// the user's choice and is never stored as one, but a size the user then
// sets is.
TEST_F(FrameSettings, AStoredSizeLimitedToTheScreenIsKeptUntilTheUserResizes)
{
    Store(100000, 100000);
    MakeFrame();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_LE(frame->GetClientSize().GetWidth(), screen.GetWidth());
    EXPECT_LE(frame->GetClientSize().GetHeight(), screen.GetHeight());
    ASSERT_TRUE(frame->Close());
    frame = nullptr;
    wxTheApp->ProcessIdle();
    long width = 0;
    EXPECT_TRUE(ReopenSettings()->Read("window/w", &width));
    EXPECT_EQ(width, 100000);

    MakeFrame();
    // The file must end up with 1020 by 710, the size before FromDIP, whatever the conversion
    // makes of it in pixels.
    frame->SetClientSize(frame->FromDIP(wxSize(1020, 710)));
    ASSERT_TRUE(frame->Close());
    frame = nullptr;
    wxTheApp->ProcessIdle();
    long height = 0;
    EXPECT_TRUE(ReopenSettings()->Read("window/w", &width));
    EXPECT_TRUE(ReopenSettings()->Read("window/h", &height));
    EXPECT_EQ(width, 1020);
    EXPECT_EQ(height, 710);
}

#if !defined(_WIN32)
// Settings that can't be written are said once in the status line; closing
// neither asks anything nor leaves a file behind.
TEST_F(FrameSettings, UnwritableSettingsAreSaidOnceAndLeaveNothingBehind)
{
    const wxString folder = dir.File("config");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const struct {
        const char* name;
        std::function<void(const wxString&)> spoil;
        const char* says;
    } cases[] = {
        {"a folder in place of the file", [](const wxString& path) { wxFileName::Mkdir(path); },
         "a folder is in the place of the settings file"},
        {"a read-only folder", [&](const wxString&) { ::chmod(folder.fn_str(), 0555); }, "is read-only."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() == 0 && std::string(c.name) == "a read-only folder") {
            continue;  // permissions don't hold the superuser back
        }
        const wxString path = wxFileName(folder, "preferences.ini").GetFullPath();
        c.spoil(path);
        // Opened only after the obstacle is in place. Set hands back the previous store, which the
        // caller then owns and deletes.
        delete wxConfigBase::Set(OpenWxFileStore(path.utf8_string()).release());
        MakeFrame();
        EXPECT_THAT(Status(0).utf8_string(), testing::HasSubstr("Settings won't be saved: "));
        EXPECT_THAT(Status(0).utf8_string(), testing::HasSubstr(c.says));
        frame->SetClientSize(700, 500);
        ASSERT_TRUE(frame->Close());
        frame = nullptr;
        wxTheApp->ProcessIdle();
        // Dropped before the folder is searched, so that a file written during the store's
        // destruction would be found too.
        delete wxConfigBase::Set(nullptr);
        EXPECT_TRUE(prompts.records.empty());
        wxArrayString left;
        // Lists files only, hidden ones included: the folder standing in for the settings file
        // isn't counted, but a leftover temporary file is.
        wxDir::GetAllFiles(folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(left.empty()) << left.size() << " file(s) left, first " << (left.empty() ? "" : left[0]);
        ::chmod(folder.fn_str(), 0755);
        // Leaves the folder empty for the next case. This has to follow the return of write
        // permission, without which nothing in the folder can be removed.
        if (wxFileName::DirExists(path)) {
            wxFileName::Rmdir(path);
        }
    }
}
#endif

}  // namespace

}  // namespace Orvanta
