/*
 * Opens, saves, copies and compares reports through the main window and checks what the user
 * meets: status fields, title, message boxes and file dialogs, and the bytes left on disk. The
 * prompts object stands in for the dialogs: it records each request and takes file answers from a
 * queue, so a test queues its answer before the command and reads the records after it. A file
 * dialog with no answer queued counts as cancelled. Tests of failures take the state beforehand
 * and expect it unchanged. The tests for short memory, left out on Windows, cap the process's
 * address space around a single action and lift the cap before checking.
 */
#include "FrameTestSupport.h"

#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/FrameRecentFiles.h"
#include "ui/logic/ReportNotices.h"
#include "views/SummaryPanel.h"
#include "views/TreemapPanel.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/infobar.h>
#include <wx/stdpaths.h>

#if !defined(_WIN32)
#include <malloc.h>
#include <sys/resource.h>
#endif

#include <fstream>
#include <functional>
#include <string>

namespace Orvanta {

namespace {

#if !defined(_WIN32)
// The process's virtual memory size, from /proc.
std::size_t VirtualMemoryBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches only at the start of the line, since the backward search begins at position 0.
        if (line.rfind("VmSize:", 0) == 0) {
            // The number follows the seven characters of the label and is in kB; stoull skips the
            // blanks before it and stops at the unit. "VmSize:    2048 kB" gives 2048 * 1024 =
            // 2097152 bytes.
            return static_cast<std::size_t>(std::stoull(line.substr(7))) * 1024u;
        }
    }
    // Zero means the line wasn't found, not that the process uses no memory.
    return 0;
}
#endif

using Record = RecordingUserPrompts::Record;
using Kind = RecordingUserPrompts::Kind;

class FrameFiles : public FrameTest {
protected:
    // A small report on display, loaded from a file.
    wxString LoadSmallReport()
    {
        // MakeFrame must have run before this. The check below can't be a fatal one, because those
        // work only in functions that return nothing.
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
    // Null leaves the access and creation times as they are; only the modification time is set.
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &modified, nullptr));

    ASSERT_TRUE(frame->LoadCsvFile(path));
    EXPECT_EQ(Status(0), "Loaded " + path + " (2 classifiers)");
    EXPECT_EQ(Status(2), "PACE 1.250x");
    EXPECT_EQ(Status(3), "File saved 13:14:15");
    EXPECT_EQ(frame->Report().source, "small.csv") << "the file name alone";
    EXPECT_EQ(frame->GetTitle(), "Orvanta - small.csv");
    EXPECT_EQ(frame->Report().classifiers.size(), 2u);
    // The treemap, not on display, builds its tree when first shown.
    EXPECT_TRUE(frame->TreemapPage()->BuildPending());
    // Asked after BuildPending, for the model already answers with both items although the page
    // was never on display.
    EXPECT_EQ(frame->TreemapPage()->Model().items.size(), 2u);
    ASSERT_TRUE(frame->Report().capturedAt);
    // Both sides are milliseconds since the epoch: the outer GetValue gives wxWidgets' own 64-bit
    // type, the second the plain integer.
    EXPECT_EQ(frame->Report().capturedAt->time_since_epoch().count(), modified.GetValue().GetValue());
    EXPECT_TRUE(frame->Report().capturedAtIsFileTime);
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(FrameFiles, AReportsOwnDateLineIsItsCaptureTimeWhateverTheFilesTime)
{
    MakeFrame();
    std::string text = SmallReportCsv();
    // Goes in right after the first line break, so the date becomes the file's second line.
    text.insert(text.find('\n') + 1, "Mon Jan  4 12:21:15 2027 - guest - 1.162\n");
    const wxString path = dir.Write("dated.csv", text);
    // Differs from the date line in day and time, so the status text tells which of the two was
    // used: 12:21:15 from the line, 13:14:15 from the file.
    const wxDateTime modified(30, wxDateTime::Jun, 2024, 13, 14, 15);
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &modified, nullptr));

    ASSERT_TRUE(frame->LoadCsvFile(path));
    EXPECT_EQ(Status(3), "Captured 12:21:15");
    ASSERT_TRUE(frame->Report().capturedAt);
    // The date line names no time zone and is taken as local time, as this wxDateTime constructor
    // takes its parts.
    EXPECT_EQ(frame->Report().capturedAt->time_since_epoch().count(),
              wxDateTime(4, wxDateTime::Jan, 2027, 12, 21, 15).GetValue().GetValue());
    // This flag goes with the wording in the status line: "Captured" for a time from the report,
    // "File saved" for one from the file system.
    EXPECT_FALSE(frame->Report().capturedAtIsFileTime);
}

TEST_F(FrameFiles, ABrokenFileShowsEveryErrorAndChangesNothingElse)
{
    MakeFrame();
    // A good report goes on display first, so that there is something the failed load could
    // damage.
    const wxString good = LoadSmallReport();
    const ProfileReport before = frame->Report();
    wxString statusBefore[4];
    for (int field = 0; field < 4; ++field) {
        statusBefore[field] = Status(field);
    }

    // Three kinds of damage: a header whose numbers aren't numbers, a line that is no row at all
    // and a row that breaks off.
    const std::string broken = "Profile ticks: many Average PACE: x\nnonsense\n1 2, 3\n";
    const wxString path = dir.Write("broken.csv", broken);
    EXPECT_FALSE(frame->LoadCsvFile(path));

    const std::vector<Record> boxes = prompts.Of(Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    // The expected text comes from running the same reader and summary on the same file, so the
    // wording of single errors isn't repeated here. The check of the box's beginning further down
    // is independent of them.
    const ReportParseResult expected = ReadProfileReportFile(path.utf8_string());
    ASSERT_FALSE(expected.errors.empty());
    EXPECT_EQ(boxes[0].message, wxString::FromUTF8(CsvReadErrorSummary(path.utf8_string(), expected)));
    EXPECT_TRUE(boxes[0].message.StartsWith("Couldn't read the Orvanta CSV \"" + path + "\".\n\nLine "));
    EXPECT_EQ(boxes[0].caption, "Orvanta");
    EXPECT_EQ(boxes[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(boxes[0].parent, frame);

    EXPECT_EQ(frame->Report().source, before.source);
    EXPECT_EQ(frame->GetTitle(), "Orvanta - " + wxFileName(good).GetFullName());
    EXPECT_EQ(frame->Report().classifiers.size(), before.classifiers.size());
    EXPECT_EQ(frame->Report().averagePace, before.averagePace);
    // All four fields are compared, so neither a partial load nor an error text may touch the
    // status line.
    for (int field = 0; field < 4; ++field) {
        EXPECT_EQ(Status(field), statusBefore[field]) << field;
    }
}

TEST_F(FrameFiles, AMissingFileShowsTheErrorBox)
{
    MakeFrame();
    EXPECT_FALSE(frame->LoadCsvFile(dir.File("absent.csv")));
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_TRUE(prompts.Of(Kind::Message)[0].message.StartsWith("Couldn't read the Orvanta CSV \"" +
                                                                dir.File("absent.csv") + "\".\n\n"));
    // The text a new frame starts with: the failure is told in the box alone.
    EXPECT_EQ(Status(0), "Ready.");
}

TEST_F(FrameFiles, OpenAsksForAFileInTheLastDirectoryAndRemembersItsDirectory)
{
    MakeFrame();
    const wxString path = dir.Write("small.csv", SmallReportCsv());

    // Nothing is queued, so the dialog is only recorded; its fields are checked below.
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
    // A cancelled dialog leaves no directory behind.
    EXPECT_EQ(frame->LastOpenDir(), "");
    EXPECT_EQ(Status(0), "Ready.");

    prompts.fileAnswers.push_back(path);
    Command(wxID_OPEN);
    EXPECT_EQ(frame->LastOpenDir(), dir.Path());
    EXPECT_EQ(Status(0), "Loaded " + path + " (2 classifiers)");

    // Only the starting folder recorded for this third dialog matters: it has to be the folder of
    // the file just opened.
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

    // Compared byte for byte with the writer's output for the report on display, so a changed line
    // ending or an added byte would fail.
    EXPECT_EQ(ReadBytes(target), FormatProfileReportCsv(frame->Report()));
    EXPECT_EQ(Status(0), "Saved " + target);
    EXPECT_EQ(frame->LastSaveDir(), dir.Path());

    // Saving again over a longer file truncates it.
    dir.Write("saved.csv", std::string(100000, 'x'));
    // Each save asks for its file anew, so the answer is queued again.
    prompts.fileAnswers.push_back(target);
    Command(wxID_SAVEAS);
    EXPECT_EQ(ReadBytes(target), FormatProfileReportCsv(frame->Report()));
}

TEST_F(FrameFiles, SaveAsWithoutRowsOnlyShowsTheInformationBox)
{
    MakeFrame();
    // No report was loaded, so there are no rows to write and the command stops before asking for
    // a file.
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
    // As with opening, cancelling remembers nothing.
    EXPECT_EQ(frame->LastSaveDir(), "");
    EXPECT_TRUE(prompts.Of(Kind::Message).empty());

    // The folder is never created, so the write fails after the dialog has been answered.
    const wxString unwritable = dir.File("no-such-folder") + "/profile.csv";
    prompts.fileAnswers.push_back(unwritable);
    const wxString statusBefore = Status(0);
    Command(wxID_SAVEAS);
    // The directory comes from the path chosen, not from a successful write, so the next dialog
    // can start there.
    EXPECT_EQ(frame->LastSaveDir(), dir.File("no-such-folder"));
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    const Record box = prompts.Of(Kind::Message)[0];
    EXPECT_EQ(box.message, "Couldn't save the profile to \"" + unwritable + "\".\n\nThe folder doesn't exist.");
    EXPECT_EQ(box.style, wxOK | wxICON_ERROR);
    // The field keeps its text: no "Saved" may appear for a file that wasn't written.
    EXPECT_EQ(Status(0), statusBefore);
}

// Saving over a good report on a disk that fills up mid-row keeps the old
// report whole and leaves nothing beside it.
TEST_F(FrameFiles, SaveAsOnAFullDiskKeepsTheOldFile)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    const std::string good = SmallReportCsv();
    // The old file holds the small report while the frame shows the sample one, so even a partial
    // overwrite would change the bytes.
    const wxString target = dir.Write("saved.csv", good);
    // Makes the frame's next save fail as on a full disk, without filling a real one.
    frame->SetSaveFaults(ReplaceFileFaults{100, false});
    prompts.fileAnswers.push_back(target);
    const wxString statusBefore = Status(0);

    Command(wxID_SAVEAS);
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_EQ(prompts.Of(Kind::Message)[0].message,
              "Couldn't save the profile to \"" + target + "\".\n\nThe disk is full.");
    EXPECT_EQ(ReadBytes(target), good);
    EXPECT_EQ(Status(0), statusBefore);
    // The folder also holds the settings file, which opening the report wrote
    // (the recent-files list).
    wxArrayString files;
    // Hidden files are listed too, so a temporary file with a hidden name would be counted.
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    files.Remove(dir.File("preferences.ini"));
    // The one file left is saved.csv itself.
    EXPECT_EQ(files.size(), 1u) << "no temporary file is left";
}

TEST_F(FrameFiles, AReportWithACaptureTimeKeepsIt)
{
    MakeFrame();
    ProfileReport report;
    report.averagePace = 0.5;
    report.classifiers.resize(1);
    const wxDateTime captured(1, wxDateTime::Feb, 2025, 8, 9, 10);
    // Turns wxWidgets' milliseconds since the epoch into the report's time type; the status line
    // then shows the same local time, 08:09:10.
    report.capturedAt = CaptureTime(std::chrono::milliseconds(captured.GetValue().GetValue()));
    // Shown directly, without a file, so the time can only be the report's own.
    frame->ShowReport(report);
    EXPECT_EQ(Status(2), "PACE 0.500x");
    EXPECT_EQ(Status(3), "Captured 08:09:10");

    // A report without a time has to empty the field; otherwise the time of the report before it
    // would stay.
    frame->ShowReport(ProfileReport{});
    EXPECT_EQ(Status(3), "");
}

TEST_F(FrameFiles, ANewReportReplacesTheProgressStripWithTheSummary)
{
    MakeFrame();
    // Puts the window by hand into the state where the progress strip has the summary's place, so
    // that loading has to change both.
    frame->ProgressPanel()->Show();
    frame->Summary()->Hide();
    LoadSmallReport();
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_TRUE(frame->Summary()->IsShown());
}

// Thousands of bad rows: the box lists twenty and counts the rest, so it
// stays on the screen and opens at once.
TEST_F(FrameFiles, ManyBadRowsGiveAShortErrorBox)
{
    MakeFrame();
    std::string text = "Profile ticks: 1200 Average PACE: 0.97 \n\nClassifier, Updates, Agent Count, Time / Each "
                       "Agent, Time / All Agents\n";
    for (int row = 0; row < 5000; ++row) {
        text += "this is not a row\n";
    }
    EXPECT_FALSE(frame->LoadCsvFile(dir.Write("bad.csv", text)));
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    const wxString message = prompts.Of(Kind::Message)[0].message;
    // The limit adds up as 2 line breaks after the heading, 20 for the errors listed and 1 after
    // the count of the rest: 23.
    EXPECT_LE(message.Freq('\n'), 23);
    EXPECT_TRUE(message.EndsWith(" more\n")) << message;
}

// A file read with warnings says so in the status line and in a notice whose
// details list them; the next report takes the notice away.
TEST_F(FrameFiles, WarningsOfTheReaderAreShownWithTheReport)
{
    MakeFrame();
    std::string text = SmallReportCsv();
    // Cutting off the footer leaves the rows whole, so the file still loads, but with a warning.
    text = text.substr(0, text.find("Total average"));  // no footer
    const wxString path = dir.Write("cut.csv", text);
    const ReportParseResult expected = ReadProfileReportFile(path.utf8_string());
    // These two make sure the file is of the kind the test needs: readable, yet with something to
    // warn about.
    ASSERT_TRUE(expected.ok);
    ASSERT_FALSE(expected.warnings.empty());

    ASSERT_TRUE(frame->LoadCsvFile(path));
    EXPECT_TRUE(Status(0).StartsWith("Loaded " + path + " (2 classifiers) - "));
    EXPECT_TRUE(Status(0).Contains("warning"));
    EXPECT_TRUE(frame->LoadNotice()->IsShown());
    EXPECT_TRUE(prompts.Of(Kind::Message).empty()) << "no box on its own";

    // The id has to be the one the frame gives the notice's details button. The event goes to the
    // notice itself, as a click on its button would.
    wxCommandEvent details(wxEVT_BUTTON, wxID_HIGHEST + 41);
    details.SetEventObject(frame->LoadNotice());
    frame->LoadNotice()->ProcessWindowEvent(details);
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_TRUE(prompts.Of(Kind::Message)[0].message.Contains(wxString::FromUTF8(expected.warnings[0])));
    EXPECT_EQ(prompts.Of(Kind::Message)[0].style, wxOK | wxICON_WARNING);

    LoadSmallReport();
    // An exact match, so no remark about warnings is left over from the file before.
    EXPECT_EQ(Status(0), "Loaded " + dir.File("small.csv") + " (2 classifiers)");
    EXPECT_FALSE(frame->LoadNotice()->IsShown());
}

#if !defined(_WIN32)
// A file too large for the memory there is: a box says so and the report on
// display stays. The process's address space is limited to a little more than
// it uses, so reading the file runs out of memory.
TEST_F(FrameFiles, AFileTooLargeForMemoryKeepsTheReportOnDisplay)
{
    MakeFrame();
    LoadSmallReport();
    std::string text = "Profile ticks: 1200 Average PACE: 0.97 \n\nClassifier, Updates, Agent Count, Time / Each "
                       "Agent, Time / All Agents\n";
    // Reserved at once, since a string that grows step by step holds its old and new buffer
    // together for a while.
    text.reserve(64u << 20);
    // The file ends up a little over 60 MiB, well above the 40 MiB the process may still take when
    // it is read.
    for (int row = 0; text.size() < (60u << 20); ++row) {
        text += "2 15 " + std::to_string(row) + " (Lift cabin number " + std::to_string(row) +
                "), 1200, 1, 0.0061, 0.0061\n";
    }
    const wxString huge = dir.Write("huge.csv", text);
    // The text is let go before the process is measured, so that its memory neither counts in the
    // size nor serves the reader later.
    text = std::string();
    text.shrink_to_fit();

    // Opened by the command and from File > Open Recent.
    frame->RecentFiles().FileOpened(huge);
    // The huge file was noted after the small one, so it stands first in the recent list, at index
    // 0. Both ways must end the same.
    const std::function<void()> opens[] = {[&] { EXPECT_FALSE(frame->LoadCsvFileGuarded(huge)); },
                                           [&] { frame->RecentFiles().Open(0); }};
    for (const std::function<void()>& open : opens) {
        // Each pass counts its own boxes only.
        prompts.records.clear();
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
        // Only the soft limit is lowered. The hard one stays, for a process without special rights
        // couldn't raise it again.
        rlimit limited = previous;
        // Measured anew in each pass, because the pass before may have changed the size. A process
        // of 500 MiB would be limited to 540 MiB.
        limited.rlim_cur = static_cast<rlim_t>(VirtualMemoryBytes() + (40u << 20));
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
        open();
        // Lifted before any check, since the checks and their messages need memory too.
        setrlimit(RLIMIT_AS, &previous);

        // The reader may say so itself (an error of the file) or run out of
        // memory where only the window can catch it: either way one error box,
        // no crash.
        ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
        const wxString message = prompts.Of(Kind::Message)[0].message;
        EXPECT_TRUE(message == "Couldn't open \"" + huge + "\".\n\nThe file is too large for the memory there is." ||
                    message.StartsWith("Couldn't read the Orvanta CSV \"" + huge + "\"."))
            << message;
        EXPECT_EQ(prompts.Of(Kind::Message)[0].style, wxOK | wxICON_ERROR);
        // The small report, loaded before the limit was set, is still the one shown.
        EXPECT_EQ(frame->Report().source, "small.csv");
        EXPECT_EQ(frame->Report().classifiers.size(), 2u);
    }
}

// Every other action whose memory grows with the data, run with a little
// more address space than the program uses: each gives up with a box saying
// so, and the program goes on with the report on display.
TEST_F(FrameFiles, ActionsThatRunOutOfMemoryKeepTheProgramAndItsReport)
{
    MakeFrame();
    ProfileReport big;
    big.profileTicks = 1200;
    big.source = "big";
    big.capturedAt = CaptureTime(std::chrono::milliseconds(1'700'000'000'000));
    // With 300000 rows, the text to copy or the second report to compare with needs more than the
    // margin given below.
    for (std::int32_t row = 0; row < 300000; ++row) {
        ClassifierStats stats;
        stats.classifier = Classifier{2, 15, row};
        stats.name = "Lift cabin number " + std::to_string(row);
        stats.totalUpdates = 1200;
        // 1200 updates in 1200 ticks make one per tick, which is why the time per tick below
        // equals the time per update.
        stats.updatesPerTick = 1.0;
        // The times repeat every 97 rows: row 0 gets 0.0001, row 96 gets 0.0097 and row 97 gets
        // 0.0001 again.
        stats.timePerUpdate = 0.0001 * (row % 97 + 1);
        stats.timePerTick = stats.timePerUpdate;
        stats.worldCount = 1;
        // Summed along the way, so the report's total agrees with its rows.
        big.totalAgentTime += stats.timePerTick;
        big.classifiers.push_back(std::move(stats));
    }
    // Written before the report is moved from on the next line; afterwards big no longer holds the
    // rows.
    const wxString bigFile = dir.Write("big.csv", FormatProfileReportCsv(big));
    const auto shared = std::make_shared<const ProfileReport>(std::move(big));
    frame->ShowReport(shared);

    // An action with the address space it may take beyond what is in use, and the words its error
    // box begins with.
    struct Case {
        const char* what;
        std::size_t marginBytes;
        std::function<void()> action;
        const char* failed;
    };
    // The actions check that they report failure by returning false. None of these checks is
    // fatal, so the limit is lifted after each action.
    const Case cases[] = {
        {"compare", 40u << 20, [&] { EXPECT_FALSE(frame->Baseline().CompareWithFile(bigFile)); },
         "Couldn't compare with \""},
        {"copy", 40u << 20, [&] { EXPECT_FALSE(frame->CopyTableRows(OrvantaFrame::RowsFormat::Text)); },
         "Couldn't copy the rows."},
        {"copy as Markdown", 40u << 20, [&] { EXPECT_FALSE(frame->CopyTableRows(OrvantaFrame::RowsFormat::Markdown)); },
         "Couldn't copy the rows."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.records.clear();
        // What the case before freed goes back to the system first, so the
        // margin is what this case has.
        malloc_trim(0);
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
        rlimit limited = previous;
        // The size is taken after the trim, so memory just given back isn't counted as part of the
        // margin.
        limited.rlim_cur = static_cast<rlim_t>(VirtualMemoryBytes() + c.marginBytes);
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
        c.action();
        setrlimit(RLIMIT_AS, &previous);

        const std::vector<Record> boxes = prompts.Of(Kind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        // A reader that runs short says so as an error of the file.
        EXPECT_TRUE((boxes[0].message.StartsWith(c.failed) &&
                     boxes[0].message.EndsWith("\n\nThere isn't enough memory for it.")) ||
                    boxes[0].message.StartsWith("Couldn't read the Orvanta CSV \""))
            << boxes[0].message;
        EXPECT_EQ(boxes[0].style, wxOK | wxICON_ERROR);
        EXPECT_EQ(frame->Report().classifiers.size(), 300000u);
        // A comparison that failed must leave no baseline behind, not even a partly read one.
        EXPECT_FALSE(frame->Baseline().Report().has_value());
    }
    // With the memory back, the same actions work.
    EXPECT_TRUE(frame->Baseline().CompareWithFile(bigFile));
}
#endif

}  // namespace

}  // namespace Orvanta
