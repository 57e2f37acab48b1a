#include "FrameTestSupport.h"

#include <wx/app.h>
#include <wx/confbase.h>

namespace {

class FrameSettings : public FrameTest {
protected:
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
    EXPECT_EQ(stored->Read("files/lastOpenDir", wxString()), dir.Path());
    EXPECT_EQ(stored->Read("files/lastSaveDir", wxString()), dir.Path());
}

TEST_F(FrameSettings, ExitClosesThroughTheCloseHandler)
{
    MakeFrame();
    Command(wxID_EXIT);
    frame = nullptr;
    wxTheApp->ProcessIdle();
    long width = 0;
    EXPECT_TRUE(ReopenSettings()->Read("window/w", &width));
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
    const Case cases[] = {{201, 201, true}, {900, 640, true}, {200, 800, false}, {800, 200, false}};
    for (const Case& c : cases) {
        Store(c.width, c.height);
        MakeFrame();
        if (c.restored) {
            EXPECT_EQ(frame->GetClientSize(), wxSize(int(c.width), int(c.height))) << c.width << "x" << c.height;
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

}  // namespace
