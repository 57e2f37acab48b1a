#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/report/ReportTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace Orvanta {

namespace {

using ReportTestText::kColumns;
using ReportTestText::kFooter;
using ReportTestText::kHeader;
using ReportTestText::Lines;
using ReportTestText::Report;

// Lines of this length show what a line of any length does: the reader makes
// one forward pass over each line with no limit of its own, so a gigabyte line
// takes the same paths, only longer. A gigabyte here would cost gigabytes of
// memory and many seconds in the sanitizer builds on every run.
constexpr std::size_t kHugeLine = std::size_t{32} << 20;

TEST(ReportReaderBadInput, HugeHeaderLineFailsWithTheHeaderMessage)
{
    std::string text = "Profile ticks: 1 Average PACE: 1";
    text.append(kHugeLine, 'x');
    const ReportParseResult result = ParseProfileReport(text);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 1);
}

TEST(ReportReaderBadInput, HugeWhiteSpaceAfterTheHeaderStillMatchesIt)
{
    std::string text = "Profile ticks: 1 Average PACE: 1";
    text.append(kHugeLine, ' ');
    const ReportParseResult result = ParseProfileReport(text);
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 2);
    EXPECT_EQ(result.errors[0].message, "Missing the CSV column headers.");
}

TEST(ReportReaderBadInput, HugeNameIsReadWhole)
{
    std::string row = "1 2 3 (";
    row.append(kHugeLine, 'n');
    row += "), 1, 1, 1, 1";
    const ReportParseResult result = ParseProfileReport(Report({row, "", kFooter}));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.report.classifiers[0].name.size(), kHugeLine);
}

TEST(ReportReaderBadInput, HugeLineOfCommasIsOneInvalidRow)
{
    const std::string row(kHugeLine, ',');
    const ReportParseResult result = ParseProfileReport(Report({row, "", kFooter}));
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 4);
    // The classifier, all but the last four fields, is quoted only in part.
    EXPECT_EQ(result.errors[0].message,
              "Invalid classifier '" + std::string(100, ',') + "...'. Expected family, genus, and species numbers.");
}

// Long pieces of the text are cut in messages, never inside a character.
TEST(ReportReaderBadInput, MessagesQuoteLongPiecesCut)
{
    const std::string accents = std::string(99, 'x') + "\xC3\xA9\xC3\xA9";
    const ReportParseResult result = ParseProfileReport(Report(
        {accents + ", 1, 1, 1, 1", "1 2 3, 1, 1, 1, 1", "", kFooter, "In world: " + std::string(100, '7') + "y"}));
    ASSERT_EQ(result.errors.size(), 2U);
    EXPECT_EQ(result.errors[0].message,
              "Invalid classifier '" + std::string(99, 'x') + "...'. Expected family, genus, and species numbers.");
    EXPECT_EQ(result.errors[1].message, "Invalid world count '" + std::string(100, '7') + "...'.");
    const std::string exact(100, 'z');
    EXPECT_EQ(ParseProfileReport(Report({exact + ", 1, 1, 1, 1"})).errors.at(0).message,
              "Invalid classifier '" + exact + "'. Expected family, genus, and species numbers.");
}

TEST(ReportReaderBadInput, HugeNumberFieldIsAnInvalidNumberOrAValue)
{
    std::string digits(kHugeLine, '9');
    const ReportParseResult big =
        ParseProfileReport(Report({"1 2 3, " + digits + ", " + digits + ", 1, 1", "", kFooter}));
    ASSERT_TRUE(big.ok);
    EXPECT_EQ(big.report.classifiers[0].totalUpdates, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(big.report.classifiers[0].updatesPerTick, std::numeric_limits<double>::infinity());

    digits += 'x';
    const ReportParseResult bad = ParseProfileReport(Report({"1 2 3, 1, " + digits + ", 1, 1", "", kFooter}));
    ASSERT_EQ(bad.errors.size(), 1U);
    EXPECT_EQ(bad.errors[0].message, "This row contains an invalid number.");
}

// A million bad rows: the first errors are kept with their messages, the rest
// only counted.
TEST(ReportReaderBadInput, ManyBadRowsKeepTheFirstErrorsAndCountTheRest)
{
    std::string text = Lines({kHeader, kColumns});
    constexpr std::int64_t rows = 1000000;
    for (std::int64_t i = 0; i < rows; ++i) {
        text += i % 2 == 0 ? "x\n" : "x, 1, 1, 1, 1\n";
    }
    text += Lines({"1 2 3, 1, 1, 1, 1", "", kFooter, "In world: 1, 2"});
    const ReportParseResult result = ParseProfileReport(text);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), kKeptReportErrors);
    EXPECT_EQ(result.errors.front().line, 3);
    EXPECT_EQ(result.errors.front().message, "This row has 1 fields. It needs at least 5.");
    EXPECT_EQ(result.errors.back().line, static_cast<std::int32_t>(kKeptReportErrors) + 2);
    // Every row error, then the world counts' error, which is counted too.
    EXPECT_EQ(result.moreErrors, rows + 1 - static_cast<std::int64_t>(kKeptReportErrors));
    EXPECT_EQ(result.report.classifiers.size(), 1U);
    EXPECT_TRUE(result.warnings.empty());
}

// Large texts have their rows read in pieces on several threads: the result is
// the one of reading them in one go, wherever the rows end and the errors fall.
TEST(ReportReaderBadInput, LargeTextsReadInPiecesAsInOneGo)
{
    std::string rows;
    for (int i = 0; i < 120000; ++i) {
        rows += i % 997 == 0 ? "1 2 x, 1, 1, 1, 1\n"
                             : "2 15 " + std::to_string(i) + " (Lift, north), 12, 0.5, 1.5e-05, 0.0003\n";
    }
    ASSERT_GT(rows.size(), std::size_t{4} << 20);
    const std::string start = Lines({kHeader, "", kColumns});
    const std::size_t middle = rows.find('\n', rows.size() * 3 / 5) + 1;
    const std::size_t early = rows.find('\n', rows.size() / 3) + 1;
    const std::string texts[] = {
        start + rows + "1 2 3, 4, 5, 6, 0.00",  // cut in its last row
        start + rows.substr(0, middle) + "\n" + std::string(kFooter) + "\nIn world: 1\n" + rows.substr(middle),
        start + rows.substr(0, early) + std::string(kFooter) + "\n\n" + rows.substr(early),
        start + rows + "\n",
    };
    for (const std::string& text : texts) {
        const ReportParseResult pieces = ParseProfileReport(text);
        const ReportParseResult whole = ParseProfileReportInPieces(text, std::numeric_limits<std::size_t>::max());
        EXPECT_EQ(pieces.ok, whole.ok);
        ASSERT_EQ(pieces.errors.size(), whole.errors.size());
        for (std::size_t i = 0; i < whole.errors.size(); ++i) {
            EXPECT_EQ(pieces.errors[i].line, whole.errors[i].line);
            EXPECT_EQ(pieces.errors[i].message, whole.errors[i].message);
        }
        EXPECT_EQ(pieces.moreErrors, whole.moreErrors);
        EXPECT_EQ(pieces.warnings, whole.warnings);
        EXPECT_EQ(pieces.report.classifiers.size(), whole.report.classifiers.size());
        EXPECT_EQ(FormatProfileReportCsv(pieces.report), FormatProfileReportCsv(whole.report));
    }
}

TEST(ReportReaderBadInput, NulBytesAreOrdinaryBytes)
{
    EXPECT_EQ(ParseProfileReport(std::string(100, '\0')).errors.at(0).line, 1);
    const std::string nulHeader = std::string(kHeader) + '\0' + "\n" + std::string(kColumns) + "\n";
    EXPECT_EQ(ParseProfileReport(nulHeader).errors.at(0).line, 1);

    const std::string nulInNumber = Report({std::string("1 2 3, 1\0, 1, 1, 1", 18), "", kFooter});
    ASSERT_EQ(ParseProfileReport(nulInNumber).errors.size(), 1U);
    EXPECT_EQ(ParseProfileReport(nulInNumber).errors[0].message, "This row contains an invalid number.");

    const std::string nulLine = Report({std::string("\0", 1), "", kFooter});
    ASSERT_EQ(ParseProfileReport(nulLine).errors.size(), 1U);
    EXPECT_EQ(ParseProfileReport(nulLine).errors[0].message, "This row has 1 fields. It needs at least 5.");
}

// Whatever the bytes, the result holds together: ok exactly when rows were read
// without errors, and every error names a line of the text (or the one after).
TEST(ReportReaderBadInput, RandomBytesGiveAConsistentResult)
{
    std::mt19937 random(20240611);
    const std::string prefixes[] = {"", std::string(kHeader) + "\n", Lines({kHeader, "", kColumns})};
    static constexpr char kInteresting[] = " \t\r\n\v\f,()0123456789.-+eE#xIn world:Total average\0\xFF\x80";
    const std::string interesting(kInteresting, sizeof kInteresting - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string text = prefixes[round % 3];
        const std::size_t length = random() % 600;
        for (std::size_t i = 0; i < length; ++i) {
            text += random() % 4 == 0 ? static_cast<char>(random() % 256) : interesting[random() % interesting.size()];
        }
        const ReportParseResult result = ParseProfileReport(text);
        const auto lineCount = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        for (const ReportParseError& error : result.errors) {
            EXPECT_GE(error.line, 0);
            EXPECT_LE(error.line, lineCount + 1);
            EXPECT_FALSE(error.message.empty());
        }
        if (result.ok) {
            EXPECT_TRUE(result.errors.empty());
            EXPECT_FALSE(result.report.classifiers.empty());
        } else {
            EXPECT_TRUE(!result.errors.empty() || result.report.classifiers.empty());
        }
        if (HasFailure()) {
            FAIL() << "input of round " << round;
        }
    }
}

}  // namespace

}  // namespace Orvanta
