#include "FrameTestSupport.h"

#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "ui/logic/FrameTexts.h"
#include "views/SummaryPanel.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>

namespace {

using Record = RecordingUserPrompts::Record;
using Kind = RecordingUserPrompts::Kind;

class FrameFiles : public FrameTest {
protected:
    // A small report on display, loaded from a file.
    wxString LoadSmallReport()
    {
        const wxString path = dir.Write("small.csv", SmallReportCsv());
        EXPECT_TRUE(frame->LoadCsvFile(path));
        return path;
    }
};

TEST_F(FrameFiles, LoadingShowsTheReportAndFillsTheStatusLine)
{
    MakeFrame();
    const wxString path = dir.Write("small.csv", SmallReportCsv());
    // A known modification time, since the file carries no capture time.
    const wxDateTime modified(30, wxDateTime::Jun, 2024, 13, 14, 15);
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &modified, nullptr));

    ASSERT_TRUE(frame->LoadCsvFile(path));
    EXPECT_EQ(Status(0), "Loaded " + path + " (2 classifiers)");
    EXPECT_EQ(Status(2), "PACE 1.250x");
    EXPECT_EQ(Status(3), "Captured 13:14:15");
    EXPECT_EQ(frame->Report().source, "small.csv") << "the file name alone";
    EXPECT_EQ(frame->Report().classifiers.size(), 2u);
    ASSERT_TRUE(frame->Report().capturedAt);
    EXPECT_EQ(frame->Report().capturedAt->time_since_epoch().count(), modified.GetValue().GetValue());
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(FrameFiles, ABrokenFileShowsEveryErrorAndChangesNothingElse)
{
    MakeFrame();
    const wxString good = LoadSmallReport();
    const ProfileReport before = frame->Report();
    wxString statusBefore[4];
    for (int field = 0; field < 4; ++field) {
        statusBefore[field] = Status(field);
    }

    const std::string broken = "Profile ticks: many Average PACE: x\nnonsense\n1 2, 3\n";
    const wxString path = dir.Write("broken.csv", broken);
    EXPECT_FALSE(frame->LoadCsvFile(path));

    const std::vector<Record> boxes = prompts.Of(Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    const ReportParseResult expected = ReadProfileReportFile(path.utf8_string());
    ASSERT_FALSE(expected.errors.empty());
    EXPECT_EQ(boxes[0].message, wxString::FromUTF8(CsvReadErrorMessage(expected.errors)));
    EXPECT_TRUE(boxes[0].message.StartsWith("Couldn't read the Orvanta CSV.\n"));
    EXPECT_EQ(boxes[0].caption, "Orvanta");
    EXPECT_EQ(boxes[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(boxes[0].parent, frame);

    EXPECT_EQ(frame->Report().source, before.source);
    EXPECT_EQ(frame->Report().classifiers.size(), before.classifiers.size());
    EXPECT_EQ(frame->Report().averagePace, before.averagePace);
    for (int field = 0; field < 4; ++field) {
        EXPECT_EQ(Status(field), statusBefore[field]) << field;
    }
    (void)good;
}

TEST_F(FrameFiles, AMissingFileShowsTheErrorBox)
{
    MakeFrame();
    EXPECT_FALSE(frame->LoadCsvFile(dir.File("absent.csv")));
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_TRUE(prompts.Of(Kind::Message)[0].message.StartsWith("Couldn't read the Orvanta CSV.\n"));
    EXPECT_EQ(Status(0), "Ready.");
}

TEST_F(FrameFiles, OpenAsksForAFileInTheLastDirectoryAndRemembersItsDirectory)
{
    MakeFrame();
    const wxString path = dir.Write("small.csv", SmallReportCsv());

    Command(wxID_OPEN);  // cancelled
    ASSERT_EQ(prompts.Of(Kind::File).size(), 1u);
    const Record dialog = prompts.Of(Kind::File)[0];
    EXPECT_EQ(dialog.message, "Open Orvanta CSV");
    // The first time: the user's documents folder, not the working folder.
    EXPECT_EQ(dialog.defaultDir, wxStandardPaths::Get().GetDocumentsDir());
    EXPECT_EQ(dialog.defaultFile, "");
    EXPECT_EQ(dialog.wildcard, "Orvanta CSV (*.csv)|*.csv|All files|*.*");
    EXPECT_EQ(dialog.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(dialog.parent, frame);
    EXPECT_EQ(frame->LastOpenDir(), "");
    EXPECT_EQ(Status(0), "Ready.");

    prompts.fileAnswers.push_back(path);
    Command(wxID_OPEN);
    EXPECT_EQ(frame->LastOpenDir(), dir.Path());
    EXPECT_EQ(Status(0), "Loaded " + path + " (2 classifiers)");

    Command(wxID_OPEN);
    EXPECT_EQ(prompts.Of(Kind::File).back().defaultDir, dir.Path());
}

TEST_F(FrameFiles, SaveAsWritesExactlyTheWritersText)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    const wxString target = dir.File("saved.csv");
    prompts.fileAnswers.push_back(target);

    Command(wxID_SAVEAS);
    ASSERT_EQ(prompts.Of(Kind::File).size(), 1u);
    const Record dialog = prompts.Of(Kind::File)[0];
    EXPECT_EQ(dialog.message, "Save profile as CSV");
    EXPECT_EQ(dialog.defaultDir, wxStandardPaths::Get().GetDocumentsDir());
    EXPECT_EQ(dialog.defaultFile, "profile.csv");
    EXPECT_EQ(dialog.wildcard, "Orvanta CSV (*.csv)|*.csv");
    EXPECT_EQ(dialog.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(prompts.Of(Kind::Message).empty());

    EXPECT_EQ(ReadBytes(target), FormatProfileReportCsv(frame->Report()));
    EXPECT_EQ(Status(0), "Saved " + target);
    EXPECT_EQ(frame->LastSaveDir(), dir.Path());

    // Saving again over a longer file truncates it.
    dir.Write("saved.csv", std::string(100000, 'x'));
    prompts.fileAnswers.push_back(target);
    Command(wxID_SAVEAS);
    EXPECT_EQ(ReadBytes(target), FormatProfileReportCsv(frame->Report()));
}

TEST_F(FrameFiles, SaveAsWithoutRowsOnlyShowsTheInformationBox)
{
    MakeFrame();
    Command(wxID_SAVEAS);
    EXPECT_TRUE(prompts.Of(Kind::File).empty()) << "no file dialog";
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    const Record box = prompts.Of(Kind::Message)[0];
    EXPECT_EQ(box.message, "Open a profile or capture one before saving.");
    EXPECT_EQ(box.caption, "Orvanta");
    EXPECT_EQ(box.style, wxOK | wxICON_INFORMATION);
    EXPECT_EQ(box.parent, frame);
}

TEST_F(FrameFiles, CancellingSaveKeepsTheDirectoryAFailedWriteStillChangesIt)
{
    MakeFrame();
    LoadSmallReport();

    Command(wxID_SAVEAS);  // cancelled
    EXPECT_EQ(frame->LastSaveDir(), "");
    EXPECT_TRUE(prompts.Of(Kind::Message).empty());

    const wxString unwritable = dir.File("no-such-folder") + "/profile.csv";
    prompts.fileAnswers.push_back(unwritable);
    const wxString statusBefore = Status(0);
    Command(wxID_SAVEAS);
    EXPECT_EQ(frame->LastSaveDir(), dir.File("no-such-folder"));
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    const Record box = prompts.Of(Kind::Message)[0];
    EXPECT_EQ(box.message, "Couldn't save the profile to \"" + unwritable + "\".\n\nThe folder doesn't exist.");
    EXPECT_EQ(box.style, wxOK | wxICON_ERROR);
    EXPECT_EQ(Status(0), statusBefore);
}

// Saving over a good report on a disk that fills up mid-row keeps the old
// report whole and leaves nothing beside it.
TEST_F(FrameFiles, SaveAsOnAFullDiskKeepsTheOldFile)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    const std::string good = SmallReportCsv();
    const wxString target = dir.Write("saved.csv", good);
    frame->SetSaveFaults(ReplaceFileFaults{100, false});
    prompts.fileAnswers.push_back(target);
    const wxString statusBefore = Status(0);

    Command(wxID_SAVEAS);
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_EQ(prompts.Of(Kind::Message)[0].message,
              "Couldn't save the profile to \"" + target + "\".\n\nThe disk is full.");
    EXPECT_EQ(ReadBytes(target), good);
    EXPECT_EQ(Status(0), statusBefore);
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u) << "no temporary file is left";
}

TEST_F(FrameFiles, AReportWithACaptureTimeKeepsIt)
{
    MakeFrame();
    ProfileReport report;
    report.averagePace = 0.5;
    report.classifiers.resize(1);
    const wxDateTime captured(1, wxDateTime::Feb, 2025, 8, 9, 10);
    report.capturedAt = CaptureTime(std::chrono::milliseconds(captured.GetValue().GetValue()));
    frame->ShowReport(report);
    EXPECT_EQ(Status(2), "PACE 0.500x");
    EXPECT_EQ(Status(3), "Captured 08:09:10");

    frame->ShowReport(ProfileReport{});
    EXPECT_EQ(Status(3), "");
}

TEST_F(FrameFiles, ANewReportReplacesTheProgressStripWithTheSummary)
{
    MakeFrame();
    frame->ProgressPanel()->Show();
    frame->Summary()->Hide();
    LoadSmallReport();
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_TRUE(frame->Summary()->IsShown());
}

}  // namespace
