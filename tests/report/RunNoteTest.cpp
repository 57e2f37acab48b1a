#include "report/ReportHistory.h"
#include "report/ReportHistoryStore.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "report/RunNoteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvanta {

namespace {

ProfileReport SmallReport()
{
    ProfileReport report;
    report.profileTicks = 200;
    report.averagePace = 1.1;
    ClassifierStats row;
    row.classifier = {2, 3, 4};
    row.name = "Gnat";
    row.totalUpdates = 10;
    row.updatesPerTick = 1.0;
    row.timePerUpdate = 0.001;
    row.timePerTick = 0.001;
    report.classifiers.push_back(row);
    report.totalAgentTime = 0.001;
    return report;
}

// Notes a user can type that would break a line of a CSV file, or a reader
// that trims its lines, if they were written as they are.
const std::vector<std::string> kAwkwardNotes = {
    "paused 2 3 4 (120 agents)",
    "two lines\nand a third\r\nwith a Windows end",
    "commas, \"quotes\", a lone \" and ,,,",
    "  blanks at both ends  ",
    "100% sure, %41 isn't A, %% and a stray % at the end %",
    "\tTabs\tand a bell \x07 and DEL \x7F",
    "UTF-8: \xC3\xA9t\xC3\xA9, \xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D, \xF0\x9F\x90\xA3",
    "Total average time spent on agent updates: 1\nNote: a second note line\nCapture reason: forged",
    "\n",
    " ",
};

}  // namespace

TEST(RunNote, AwkwardNotesStayOnOneLineAndReadBackExactly)
{
    for (const std::string& note : kAwkwardNotes) {
        SCOPED_TRACE(note);
        const std::string line = EncodeNoteText(note);
        EXPECT_EQ(line.find_first_of("\r\n\t,\""), std::string::npos) << line;
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        EXPECT_EQ(DecodeNoteText(line), note);

        // Through a whole report: the rows and the reason are untouched, and
        // the note is the report's last line.
        ProfileReport report = SmallReport();
        report.captureReason = "PACE 1.42 for 40 s";
        report.note = note;
        const std::string text = FormatProfileReportCsv(report);
        const ReportParseResult read = ParseProfileReport(text);
        ASSERT_TRUE(read.ok);
        EXPECT_TRUE(read.errors.empty());
        EXPECT_EQ(read.report.note, note);
        EXPECT_EQ(read.report.captureReason, "PACE 1.42 for 40 s");
        ASSERT_EQ(read.report.classifiers.size(), 1u);
        EXPECT_EQ(read.report.classifiers[0].name, "Gnat");
        EXPECT_EQ(FormatProfileReportCsv(read.report), text);
    }
}

TEST(RunNote, AHandWrittenLineReadsAsItLooks)
{
    // A '%' without two hex digits after it is itself; escapes in either case.
    EXPECT_EQ(DecodeNoteText("50% off, 5%2"), "50% off, 5%2");
    EXPECT_EQ(DecodeNoteText("a%2cb%2Cc"), "a,b,c");
    const ReportParseResult read =
        ParseProfileReport(FormatProfileReportCsv(SmallReport()) + "  Note:   written by hand  \n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.report.note, "written by hand");
    // A report without a note has no such line.
    EXPECT_EQ(FormatProfileReportCsv(SmallReport()).find("Note:"), std::string::npos);
}

TEST(RunNote, TheIndexKeepsEachRunsLatestNote)
{
    std::vector<HistoryIndexEntry> entries = {
        {"capture-2026-01-01_10-00-00.csv", std::nullopt, "Meadow\tbank", std::string("a note,\n\"quoted\"\t ")},
        {"capture-2026-01-01_10-00-01.csv", std::nullopt, "Meadowbank", std::string()},
        {"capture-2026-01-01_10-00-02.csv", std::nullopt, "Meadowbank", std::nullopt},
    };
    const std::string text = FormatHistoryIndex(entries);
    std::vector<HistoryIndexEntry> read;
    ASSERT_TRUE(ParseHistoryIndex(text, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].world, "Meadow bank");
    EXPECT_EQ(read[0].note, entries[0].note);
    // An emptied note is said, so it wins over the run file's own.
    EXPECT_EQ(read[1].note, std::string());
    // An index of three columns (as written before notes) says nothing of them.
    EXPECT_EQ(read[2].note, std::nullopt);
    EXPECT_EQ(read[2].world, "Meadowbank");
}

TEST(RunNote, AHistoryRunsNoteIsSetByIdAndLeavesWithTheRun)
{
    ReportHistory history(2);
    ProfileReport first = SmallReport();
    first.note = "read with the report";
    const std::uint64_t a = history.Add(first);
    EXPECT_EQ(history.Note(0), "read with the report");
    const std::size_t bytes = history.ApproximateBytes();
    EXPECT_TRUE(history.SetNote(a, std::string(1000, 'x')));
    EXPECT_EQ(history.ApproximateBytes(),
              bytes + history.Note(0).capacity() - std::string("read with the report").capacity());
    EXPECT_TRUE(history.SetNote(a, ""));
    history.Add(SmallReport());
    history.Add(SmallReport());
    EXPECT_FALSE(history.SetNote(a, "gone"));
    EXPECT_EQ(history.Size(), 2u);
    EXPECT_TRUE(history.Note(0).empty());
}

}  // namespace Orvanta
