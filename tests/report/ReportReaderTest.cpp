#include "report/ReportLabels.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/report/ReportTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

using ReportTestText::kColumns;
using ReportTestText::kFooter;
using ReportTestText::kHeader;
using ReportTestText::Lines;
using ReportTestText::Report;

// Messages are compared whole, so a new wording in the parser has to be repeated here. This one
// covers a wrong label as well as ticks of -5 and a pace of 1.0x; a pace of 1..0 has a message of
// its own.
constexpr const char* kHeaderMessage = "Expected a header like 'Profile ticks: 1200 Average PACE: 1.0'.";
// Expected when the line in the footer's place does not start with the full label. A right label
// followed by a malformed number such as 1..2 gives a different message.
constexpr const char* kFooterMessage = "Expected 'Total average time spent on agent updates:' followed by a number.";
// One message serves the update count and the three real fields, so it does not tell which of them
// failed. An empty field, 12a, and a decimal such as 1.5 in the update count all lead here.
constexpr const char* kInvalidNumber = "This row contains an invalid number.";
// A warning, not an error: a report with good rows and no footer still reads with ok set.
constexpr const char* kMissingFooter = "missing 'Total average time spent on agent updates' footer";
constexpr const char* kCutShort =
    "the last row (line 5) has no line end and no footer follows: the report may have been cut short";

using Errors = std::vector<std::pair<std::int32_t, std::string>>;

// One input with the whole outcome expected of it. The fields do not follow from each other: rows
// can be above zero while ok is false, because good rows are kept beside bad ones, and ok can be
// false with no errors at all, as for a report without rows.
struct ReaderCase {
    const char* name;
    std::string input;
    bool ok;
    std::size_t rows;
    Errors errors;
    // Compared in order too: the warning about the footer comes before the one about a cut last
    // row.
    std::vector<std::string> warnings;
};

// GoogleTest prints a parameter with this operator when it finds one in the type's namespace.
// Without it, a failing case would be shown as a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const ReaderCase& c)
{
    return out << c.name;
}

// Pairs and vectors can be compared with == and printed by GoogleTest, so a mismatch shows the
// lines and messages of both sides. The count of errors beyond the kept ones is not carried over.
Errors ErrorsOf(const ReportParseResult& result)
{
    Errors errors;
    for (const ReportParseError& error : result.errors) {
        errors.emplace_back(error.line, error.message);
    }
    return errors;
}

// Holds no state; it only ties the test body below to the ReaderCase values of the instantiation.
class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

// Uses EXPECT throughout, so one run of a failing case reports every part that differs. Nothing
// here indexes into the result, so it can go on after a mismatch.
TEST_P(ReaderCases, GivesTheExpectedResult)
{
    const ReaderCase& c = GetParam();
    const ReportParseResult result = ParseProfileReport(c.input);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.report.classifiers.size(), c.rows);
    // The whole list is compared, so an extra error fails as well as an absent one. A row gives
    // one error at most: "1 2, x, 4, 5, 6" has a bad classifier and a bad number, and only the
    // classifier's message is expected.
    EXPECT_EQ(ErrorsOf(result), c.errors);
    // Warnings do not change ok. Cases that fail in the header or the column headers expect none,
    // since the reading ends before a footer could be looked for.
    EXPECT_EQ(result.warnings, c.warnings);
}

// The classifiers of the three rows differ, so a report of them keeps three rows; equal ones would
// be combined into one. Their last fields, 0.0005, 0.0003 and 0.00005, are added up in the test of
// a report without a footer.
const std::string kRow = "2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005";
// Agrees with the 1200 ticks of the shared header: 24000 / 1200 is 20 updates per tick, and 20 *
// 1.5e-05 is 0.0003.
const std::string kRow2 = "1 2 3, 24000, 20, 1.5e-05, 0.0003";
const std::string kRow3 = "4 1 1, 10, 0.5, 0.0001, 0.00005";

// Puts a carriage return before each line feed without looking at what is there, so the text
// passed in must use plain line feeds: a text that already has both would get a second carriage
// return. A last line without a line feed gets none, which is why one case adds its own "\r".
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReaderCases,
    ::testing::Values(
        // Empty input and the header line.
        ReaderCase{"Empty", "", false, 0, {{0, "The report is empty."}}, {}},
        ReaderCase{"OnlyALineFeed", "\n", false, 0, {{1, kHeaderMessage}}, {}},
        // A Windows editor's byte-order mark is skipped; a second one is not.
        ReaderCase{"ByteOrderMark", "\xEF\xBB\xBF" + Report({kRow, "", kFooter}), true, 1, {}, {}},
        ReaderCase{"TwoByteOrderMarks",
                   "\xEF\xBB\xBF\xEF\xBB\xBF" + Report({kRow, "", kFooter}),
                   false,
                   0,
                   {{1, kHeaderMessage}},
                   {}},
        ReaderCase{"HeaderOnly", Lines({kHeader}), false, 0, {{2, "Missing the CSV column headers."}}, {}},
        ReaderCase{
            "HeaderAndBlankLines", Lines({kHeader, "", " \t"}), false, 0, {{4, "Missing the CSV column headers."}}, {}},
        ReaderCase{
            "HeaderWithoutLastLineFeed", std::string(kHeader), false, 0, {{2, "Missing the CSV column headers."}}, {}},
        ReaderCase{"CompactHeader",
                   Lines({"Profile ticks:1200  Average PACE:1", "", kColumns, kRow, "", kFooter}),
                   true,
                   1,
                   {},
                   {}},
        ReaderCase{"HeaderWithSpaceAround",
                   Lines({" \tProfile ticks: 5\vAverage PACE: +1.5e0 \f", kColumns, kRow, kFooter}),
                   true,
                   1,
                   {},
                   {}},
        ReaderCase{"HeaderTicksNeedASpaceBeforeAverage",
                   Lines({"Profile ticks: 1200Average PACE: 1", kColumns, kRow}),
                   false,
                   0,
                   {{1, kHeaderMessage}},
                   {}},
        ReaderCase{"PaceWithTrailingLetter",
                   Lines({"Profile ticks: 1200 Average PACE: 1.0x", kColumns, kRow}),
                   false,
                   0,
                   {{1, kHeaderMessage}},
                   {}},
        ReaderCase{"PaceWithTwoPoints",
                   Lines({"Profile ticks: 1200 Average PACE: 1..0", kColumns, kRow}),
                   false,
                   0,
                   {{1, "Invalid average PACE value."}},
                   {}},
        ReaderCase{"PaceLoneExponentLetter",
                   Lines({"Profile ticks: 1200 Average PACE: e", kColumns, kRow}),
                   false,
                   0,
                   {{1, "Invalid average PACE value."}},
                   {}},
        ReaderCase{"PaceInWindowsForm",
                   Lines({"Profile ticks: 0 Average PACE: -1.#IND", kColumns, kRow}),
                   true,
                   1,
                   {},
                   {kMissingFooter}},
        ReaderCase{"PaceAsInfinity",
                   Lines({"Profile ticks: 0 Average PACE: inf", kColumns, kRow}),
                   true,
                   1,
                   {},
                   {kMissingFooter}},
        ReaderCase{"NegativeTicks",
                   Lines({"Profile ticks: -5 Average PACE: 1", kColumns, kRow}),
                   false,
                   0,
                   {{1, kHeaderMessage}},
                   {}},

        // Preamble and column headers.
        ReaderCase{"ColumnsRightAfterHeader", Lines({kHeader, kColumns, kRow, "", kFooter}), true, 1, {}, {}},
        ReaderCase{"PreambleThenColumns",
                   Lines({kHeader, "10/10/2024 - user - engine", "second line", "", kColumns, kRow, "", kFooter}),
                   true,
                   1,
                   {},
                   {}},
        ReaderCase{"WrongColumnHeaders",
                   Lines({kHeader, "", "Family, Updates", kRow}),
                   false,
                   0,
                   {{3, "The CSV column headers should start with 'Classifier,'."}},
                   {}},
        ReaderCase{"ColumnHeadersAreCaseSensitive",
                   Lines({kHeader, "", "classifier, updates", kRow}),
                   false,
                   0,
                   {{3, "The CSV column headers should start with 'Classifier,'."}},
                   {}},
        ReaderCase{"ColumnHeadersNeedTheComma",
                   Lines({kHeader, "", "Classifier Updates", kRow}),
                   false,
                   0,
                   {{3, "The CSV column headers should start with 'Classifier,'."}},
                   {}},
        ReaderCase{
            "ShortestColumnHeaders", Lines({kHeader, "", "  Classifier,  ", kRow, "", kFooter}), true, 1, {}, {}},
        ReaderCase{"SecondPreambleAfterBlankLine",
                   Lines({kHeader, "note", "", "more notes", kColumns, kRow}),
                   false,
                   0,
                   {{4, "The CSV column headers should start with 'Classifier,'."}},
                   {}},

        // Rows.
        ReaderCase{"ThreeRows", Report({kRow, kRow2, kRow3, "", kFooter}), true, 3, {}, {}},
        ReaderCase{"RowWithThreeFields",
                   Report({"1 2 3, 4, 5", kRow, "", kFooter}),
                   false,
                   1,
                   {{4, "This row has 3 fields. It needs at least 5."}},
                   {}},
        ReaderCase{"RowWithOneField",
                   Report({"1 2 3", kRow, "", kFooter}),
                   false,
                   1,
                   {{4, "This row has 1 fields. It needs at least 5."}},
                   {}},
        ReaderCase{"RowWithTwoNumbersAsClassifier",
                   Report({"1 2, 3, 4, 5, 6", "", kFooter}),
                   false,
                   0,
                   {{4, "Invalid classifier '1 2'. Expected family, genus, and species numbers."}},
                   {}},
        ReaderCase{"ClassifierQuotedAsWritten",
                   Report({" 1 2 x , y, 3, 4, 5, 6", "", kFooter}),
                   false,
                   0,
                   {{4, "Invalid classifier '1 2 x , y'. Expected family, genus, and species numbers."}},
                   {}},
        ReaderCase{"FamilyBeyond32Bits",
                   Report({"99999999999 2 3, 3, 4, 5, 6", "", kFooter}),
                   false,
                   0,
                   {{4, "Invalid classifier '99999999999 2 3'. Expected family, genus, and species numbers."}},
                   {}},
        ReaderCase{"TextAfterTheName",
                   Report({"1 2 3 (name) x, 3, 4, 5, 6", "", kFooter}),
                   false,
                   0,
                   {{4, "Invalid classifier '1 2 3 (name) x'. Expected family, genus, and species numbers."}},
                   {}},
        ReaderCase{"CarriageReturnInsideName",
                   Report({"1 2 3 (na\rme), 3, 4, 5, 6", "", kFooter}),
                   false,
                   0,
                   {{4, "Invalid classifier '1 2 3 (na\rme)'. Expected family, genus, and species numbers."}},
                   {}},
        ReaderCase{"EmptyUpdates", Report({"1 2 3, , 4, 5, 6", "", kFooter}), false, 0, {{4, kInvalidNumber}}, {}},
        ReaderCase{
            "LetterAfterUpdates", Report({"1 2 3, 12a, 4, 5, 6", "", kFooter}), false, 0, {{4, kInvalidNumber}}, {}},
        ReaderCase{"DecimalUpdates", Report({"1 2 3, 1.5, 4, 5, 6", "", kFooter}), false, 0, {{4, kInvalidNumber}}, {}},
        ReaderCase{"EmptyReal", Report({"1 2 3, 1, , 5, 6", "", kFooter}), false, 0, {{4, kInvalidNumber}}, {}},
        ReaderCase{
            "RealWithSpaceInside", Report({"1 2 3, 1, 4 5, 5, 6", "", kFooter}), false, 0, {{4, kInvalidNumber}}, {}},
        ReaderCase{
            "RealWithTwoSigns", Report({"1 2 3, 1, +-4, 5, 6", "", kFooter}), false, 0, {{4, kInvalidNumber}}, {}},
        ReaderCase{"BadClassifierBeforeBadNumber",
                   Report({"1 2, x, 4, 5, 6", "", kFooter}),
                   false,
                   0,
                   {{4, "Invalid classifier '1 2'. Expected family, genus, and species numbers."}},
                   {}},
        ReaderCase{"AllRowsFail",
                   Report({"1 2 3, 4", "a b c, 1, 2, 3, 4", "1 2 3, x, 1, 1, 1", "", kFooter}),
                   false,
                   0,
                   {{4, "This row has 2 fields. It needs at least 5."},
                    {5, "Invalid classifier 'a b c'. Expected family, genus, and species numbers."},
                    {6, kInvalidNumber}},
                   {}},
        ReaderCase{"WindowsSpecialValues",
                   Report({"1 2 3, 0, 0, -1.#IND, 0", "1 2 4, 0, 1.#INF, -1.#INF, 1.#QNAN",
                           "1 2 5, 0, -1.#QNAN, 1.#SNAN, -1.#IND00", "", kFooter}),
                   true,
                   3,
                   {},
                   {}},
        ReaderCase{"WindowsFormWithOtherDigit",
                   Report({"1 2 3, 0, 0, -1.#IND01, 0", "", kFooter}),
                   false,
                   0,
                   {{4, kInvalidNumber}},
                   {}},
        ReaderCase{"NoRows", Report({"", kFooter}), false, 0, {}, {}},
        ReaderCase{"NoRowsNoFooter", Report({}), false, 0, {}, {kMissingFooter}},

        // Footer.
        ReaderCase{"RowsEndAtFooterWithoutBlankLine", Report({kRow, kFooter}), true, 1, {}, {}},
        ReaderCase{
            "RowsAfterABlankLineAreTheFooterCandidate", Report({kRow, "", kRow2}), false, 1, {{6, kFooterMessage}}, {}},
        ReaderCase{"NoFooter", Report({kRow, kRow2}), true, 2, {}, {kMissingFooter}},
        ReaderCase{"NoFooterAfterBlankLines", Report({kRow, "", " ", ""}), true, 1, {}, {kMissingFooter}},
        ReaderCase{"FooterWithTwoPoints",
                   Report({kRow, "", "Total average time spent on agent updates: 1..2"}),
                   false,
                   1,
                   {{6, "Invalid total for average agent update time."}},
                   {}},
        ReaderCase{
            "FooterWithOtherWords", Report({kRow, "", "Total average time: 0.5"}), false, 1, {{6, kFooterMessage}}, {}},
        // A text cut off in its last row: the row reads, but is suspicious.
        ReaderCase{"LastRowWithoutLineEndAndNoFooter",
                   Lines({kHeader, "", kColumns, kRow}) + "1 2 3, 24000, 20, 1.5e-05, 0.0",
                   true,
                   2,
                   {},
                   {kMissingFooter, kCutShort}},
        ReaderCase{"LastBadRowWithoutLineEndAndNoFooter",
                   Lines({kHeader, "", kColumns, kRow}) + "1 2 3, 24000, 2",
                   false,
                   1,
                   {{5, "This row has 3 fields. It needs at least 5."}},
                   {kMissingFooter, kCutShort}},
        ReaderCase{"LastRowWithLineEndAndNoFooter",
                   Lines({kHeader, "", kColumns, kRow, kRow2}),
                   true,
                   2,
                   {},
                   {kMissingFooter}},
        ReaderCase{
            "FooterWithoutLineEnd", Lines({kHeader, "", kColumns, kRow, ""}) + std::string(kFooter), true, 1, {}, {}},
        ReaderCase{"BlankWithoutLineEndAfterTheRows",
                   Lines({kHeader, "", kColumns, kRow}) + "  ",
                   true,
                   1,
                   {},
                   {kMissingFooter}},
        ReaderCase{"FooterInWindowsForm",
                   Report({kRow, "", "Total average time spent on agent updates: -1.#IND"}),
                   true,
                   1,
                   {},
                   {}},
        ReaderCase{"FooterCompact", Report({kRow, "Total average time spent on agent updates:0.5"}), true, 1, {}, {}},
        ReaderCase{"BadFooterThenWorldCountsStillRead",
                   Report({kRow, "", "Total average time: 0.5", "In world: x"}),
                   false,
                   1,
                   {{6, kFooterMessage}, {7, "Invalid world count 'x'."}},
                   {}},

        // World counts.
        ReaderCase{"WorldCounts", Report({kRow, kRow2, "", kFooter, "In world: 1, 20"}), true, 2, {}, {}},
        ReaderCase{"WorldCountsAfterBlankLines",
                   Report({kRow, kRow2, "", kFooter, "", "", "In world: 1, 20"}),
                   true,
                   2,
                   {},
                   {}},
        ReaderCase{"TooFewWorldCounts",
                   Report({kRow, kRow2, kRow3, "", kFooter, "In world: 1, 20"}),
                   false,
                   3,
                   {{9, "Expected one world count per classifier row."}},
                   {}},
        ReaderCase{"EmptyWorldLineIsOneEmptyField",
                   Report({kRow, kRow2, "", kFooter, "In world:"}),
                   false,
                   2,
                   {{8, "Expected one world count per classifier row."}},
                   {}},
        ReaderCase{"NegativeWorldCount",
                   Report({kRow, kRow2, kRow3, "", kFooter, "In world: 5, -1, 7"}),
                   false,
                   3,
                   {{9, "Invalid world count '-1'."}},
                   {}},
        ReaderCase{"WorldCountWithPlus",
                   Report({kRow, "", kFooter, "In world: +5"}),
                   false,
                   1,
                   {{7, "Invalid world count '+5'."}},
                   {}},
        ReaderCase{"WorldCountWithPoint",
                   Report({kRow, "", kFooter, "In world: 5.0"}),
                   false,
                   1,
                   {{7, "Invalid world count '5.0'."}},
                   {}},
        ReaderCase{"WorldCountBeyond32Bits",
                   Report({kRow, "", kFooter, "In world: 2147483648"}),
                   false,
                   1,
                   {{7, "Invalid world count '2147483648'."}},
                   {}},
        ReaderCase{
            "OtherLineAfterFooterIsIgnored", Report({kRow, "", kFooter, "whatever", "In world: x"}), true, 1, {}, {}},
        ReaderCase{"OnlyFirstLineAfterFooterCounts",
                   Report({kRow, "", kFooter, "In world: 1", "In world: x"}),
                   true,
                   1,
                   {},
                   {}},

        // Line endings.
        ReaderCase{"CrLfLikeLf",
                   WithCrLf(Report({kRow, "1 2", "", kFooter, "In world: 1"})),
                   false,
                   1,
                   {{5, "This row has 1 fields. It needs at least 5."}},
                   {}},
        ReaderCase{"CrLfWithoutLastLineFeed",
                   WithCrLf(Lines({kHeader, "", kColumns, kRow, "", std::string(kFooter)})) + "In world: 3\r",
                   true,
                   1,
                   {},
                   {}}),
    [](const ::testing::TestParamInfo<ReaderCase>& testCase) { return std::string(testCase.param.name); });

// The rows' values, checked field by field.
TEST(ReportReader, ReadsTheFieldsOfARow)
{
    // The second row has no name and a negative update count, and the world line ends in a comma.
    // This way one text covers both the filled and the empty form of each optional part.
    const ReportParseResult result = ParseProfileReport(Lines(
        {kHeader, "first note", "  second note  ", "", kColumns, "2 15 1000 (Example agent), 1200, 3.5, 0.001, 0.0035",
         "1 2 3, -7, 20, 1.5e-05, 0.0003", "", kFooter, "In world: 5, "}));
    ASSERT_TRUE(result.ok);
    const ProfileReport& report = result.report;
    // The shared header carries 1200 ticks and a pace of 0.97, and the shared footer 0.0008;
    // changing those constants breaks the checks here.
    EXPECT_EQ(report.profileTicks, 1200);
    EXPECT_DOUBLE_EQ(report.averagePace, 0.97);
    // The preamble runs from the line after the header to the blank line. Each line keeps its
    // outer blanks, the lines are joined by a line feed, and none follows the last.
    EXPECT_EQ(report.preamble, "first note\n  second note  ");
    EXPECT_DOUBLE_EQ(report.totalAgentTime, 0.0008);
    // The text says nothing of either, so the parser must leave both unset.
    EXPECT_TRUE(report.source.empty());
    EXPECT_FALSE(report.capturedAt.has_value());
    // ASSERT, because the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(report.classifiers.size(), 2U);

    const ClassifierStats& named = report.classifiers[0];
    EXPECT_EQ(named.classifier, (Classifier{2, 15, 1000}));
    EXPECT_EQ(named.name, "Example agent");
    EXPECT_EQ(named.totalUpdates, 1200);
    EXPECT_DOUBLE_EQ(named.updatesPerTick, 3.5);
    EXPECT_DOUBLE_EQ(named.timePerUpdate, 0.001);
    EXPECT_DOUBLE_EQ(named.timePerTick, 0.0035);
    EXPECT_EQ(named.worldCount, 5);

    const ClassifierStats& plain = report.classifiers[1];
    EXPECT_EQ(plain.classifier, (Classifier{1, 2, 3}));
    EXPECT_EQ(plain.name, "");
    // A sign is allowed in the update count, unlike in the header's ticks, where -5 is an error.
    EXPECT_EQ(plain.totalUpdates, -7);
    // "In world: 5, " splits into 5 and an empty field. That makes two fields for two rows, so the
    // line is valid, and the empty one means no count, which is not the same as 0.
    EXPECT_FALSE(plain.worldCount.has_value());
}

// The last four fields of a row are its numbers and everything before them is the classifier, so
// commas in a name do no harm: "1 2 9 (,), 1, 1, 1, 1" splits into six fields, and the first two
// together are "1 2 9 (,)". The name runs from the first opening parenthesis to the last closing
// one, which turns "(x) (y)" into "x) (y".
TEST(ReportReader, ReadsNamesWithParenthesesCommasAndOddBytes)
{
    // Kept as an array so that its length is known: the name holds a NUL byte, and a length found
    // by searching for the end would stop there. sizeof also counts the closing NUL of the
    // literal, hence the - 1 below.
    static constexpr char kNulRow[] = "1 2 8 (nul\0byte \xC3\xA9), 1, 1, 1, 1";
    const ReportParseResult result = ParseProfileReport(Report({
        "1 2 3 (Grendel, the green), 1, 1, 1, 1",  // commas and blanks inside a name stay
        "1 2 4 (a (small) one), 1, 1, 1, 1",
        "1 2 5 (x) (y)  , 1, 1, 1, 1",
        "1 2 6(), 1, 1, 1, 1",
        "1\t2\v7\f(\ttabbed ), 1, 1, 1, 1",
        std::string_view(kNulRow, sizeof kNulRow - 1),
        "1 2 9 (,), 1, 1, 1, 1",
        "",
        kFooter,
    }));
    // A failed report need not have an error, as one without rows shows, so the first message is
    // read only if there is one.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0].message);
    // Blanks inside the parentheses belong to the name and stay. The length 11 is three letters,
    // the NUL, four letters, a blank and the two bytes of the accented letter; without it the
    // string would end after "nul".
    const std::vector<std::string> expected{
        "Grendel, the green", "a (small) one", "x) (y", "", "\ttabbed ", std::string("nul\0byte \xC3\xA9", 11), ","};
    ASSERT_EQ(result.report.classifiers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.report.classifiers[i].name, expected[i]) << "row " << i;
    }
    // Tab, vertical tab and form feed separate the numbers just as a blank does.
    EXPECT_EQ(result.report.classifiers[4].classifier, (Classifier{1, 2, 7}));
}

TEST(ReportReader, ClampsIntegersAndReadsRealsAsTheCLibraryDoes)
{
    // 99999999999 does not fit 32 bits. In the ticks and the update counts it is clamped to
    // 2147483647, and its negative to the lowest value, with no error. The numbers of a classifier
    // and the world counts are not clamped: a value that large is an error there.
    const ReportParseResult result = ParseProfileReport(
        Lines({"Profile ticks: 99999999999 Average PACE: 1e999", kColumns, "1 2 3, 99999999999, +2.5, -0x1.8p1, 1e-999",
               "1 2 4, -99999999999, inf, -Infinity, NaN", "2147483647 0 0, +12, 4e-320, .5, 5.",
               "Total average time spent on agent updates: -1e999"}));
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0].message);
    const ProfileReport& report = result.report;
    EXPECT_EQ(report.profileTicks, std::numeric_limits<std::int32_t>::max());
    // Overflow of a real is not an error: 1e999 reads as infinity, and -1e999 in the footer as
    // negative infinity.
    EXPECT_EQ(report.averagePace, std::numeric_limits<double>::infinity());
    EXPECT_EQ(report.totalAgentTime, -std::numeric_limits<double>::infinity());
    ASSERT_EQ(report.classifiers.size(), 3U);
    EXPECT_EQ(report.classifiers[0].totalUpdates, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(report.classifiers[0].updatesPerTick, 2.5);
    // A hexadecimal real: 0x1.8 is 1.5, p1 doubles it to 3, and the sign makes it -3.
    EXPECT_EQ(report.classifiers[0].timePerUpdate, -3.0);
    // 1e-999 is too small for a double and reads as 0 instead of failing.
    EXPECT_EQ(report.classifiers[0].timePerTick, 0.0);
    EXPECT_EQ(report.classifiers[1].totalUpdates, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(report.classifiers[1].updatesPerTick, std::numeric_limits<double>::infinity());
    EXPECT_EQ(report.classifiers[1].timePerUpdate, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(report.classifiers[1].timePerTick));
    // The largest family that fits is accepted as it stands.
    EXPECT_EQ(report.classifiers[2].classifier.family, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(report.classifiers[2].totalUpdates, 12);
    // Below the smallest normal double, about 2.2e-308, but still representable: it must come
    // through neither as 0 nor as an error.
    EXPECT_EQ(report.classifiers[2].updatesPerTick, 4e-320);
    EXPECT_EQ(report.classifiers[2].timePerUpdate, 0.5);
    EXPECT_EQ(report.classifiers[2].timePerTick, 5.0);
}

TEST(ReportReader, ReadsTheWindowsRuntimeFormsWithTheirSign)
{
    // The sign is the one written in front, so 1.#IND with a plus is a positive NaN and -1.#IND a
    // negative one. Zeros after the letters are part of the form, while any other digit there, as
    // in -1.#IND01, makes the field invalid.
    const ReportParseResult result = ParseProfileReport(Report({
        "1 2 3, 0, 1.#INF, -1.#INF, -1.#IND",
        "1 2 4, 0, 1.#QNAN, -1.#QNAN, 1.#SNAN",
        "1 2 5, 0, -1.#IND00, 1.#INF000, +1.#IND",
        "",
        kFooter,
    }));
    ASSERT_TRUE(result.ok);
    const auto& rows = result.report.classifiers;
    ASSERT_EQ(rows.size(), 3U);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(rows[0].updatesPerTick, inf);
    EXPECT_EQ(rows[0].timePerUpdate, -inf);
    // NaN is equal to nothing, itself included, so isnan checks the kind of value and signbit its
    // sign.
    EXPECT_TRUE(std::isnan(rows[0].timePerTick) && std::signbit(rows[0].timePerTick));
    EXPECT_TRUE(std::isnan(rows[1].updatesPerTick) && !std::signbit(rows[1].updatesPerTick));
    EXPECT_TRUE(std::isnan(rows[1].timePerUpdate) && std::signbit(rows[1].timePerUpdate));
    EXPECT_TRUE(std::isnan(rows[1].timePerTick) && !std::signbit(rows[1].timePerTick));
    EXPECT_TRUE(std::isnan(rows[2].updatesPerTick) && std::signbit(rows[2].updatesPerTick));
    EXPECT_EQ(rows[2].timePerUpdate, inf);
    EXPECT_TRUE(std::isnan(rows[2].timePerTick) && !std::signbit(rows[2].timePerTick));
}

TEST(ReportReader, MissingFooterSumsTheRowsTimes)
{
    const ReportParseResult result = ParseProfileReport(Report({kRow, kRow2, kRow3}));
    ASSERT_TRUE(result.ok);
    // Without a footer the total is the sum of the last fields, the times per tick. It comes to
    // 0.00085, which differs from the 0.0008 of the shared footer, so the two cannot be confused.
    // The comparison allows for the rounding of the additions.
    EXPECT_DOUBLE_EQ(result.report.totalAgentTime, 0.0005 + 0.0003 + 0.00005);
}

TEST(ReportReader, WorldCountsFillTheRowsInOrder)
{
    // Does not check ok, because one of the texts below fails to parse and its rows are still of
    // interest.
    const auto counts = [](const std::string& text) {
        std::vector<std::optional<std::int32_t>> out;
        // The loop names a member of the temporary result directly, which keeps the whole result
        // alive until the loop ends. Before C++23, reaching the rows through a function that
        // returns a reference would leave them dangling.
        for (const ClassifierStats& row : ParseProfileReport(text).report.classifiers) {
            out.push_back(row.worldCount);
        }
        return out;
    };
    using Counts = std::vector<std::optional<std::int32_t>>;
    // The empty middle field still takes its place, so 7 goes to the third row and not to the
    // second.
    EXPECT_EQ(counts(Report({kRow, kRow2, kRow3, "", kFooter, "In world: 5, , 7"})), (Counts{5, std::nullopt, 7}));
    // Filling ends at the first bad count: the row before it keeps 5, and the valid 7 after it is
    // not used.
    EXPECT_EQ(counts(Report({kRow, kRow2, kRow3, "", kFooter, "In world: 5, -1, 7"})),
              (Counts{5, std::nullopt, std::nullopt}));
    // Blanks around the line and the lack of one after the colon do not matter. -0 is accepted as
    // 0 although -1 is refused, and 2147483647 is the largest count that fits.
    EXPECT_EQ(counts(Report({kRow, kRow2, kRow3, "", kFooter, "  In world:0,-0,  2147483647  "})),
              (Counts{0, 0, 2147483647}));
}

TEST(ReportReader, CrLfAndLfTextsReadTheSame)
{
    // Has a preamble, names and a last world count, the places where a carriage return left at the
    // end of a line would show or make a number invalid.
    const std::string lf = Lines({kHeader, "note", "", kColumns, kRow, kRow2, "", kFooter, "In world: 1, 20"});
    const ReportParseResult a = ParseProfileReport(lf);
    const ReportParseResult b = ParseProfileReport(WithCrLf(lf));
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.report.preamble, b.report.preamble);
    ASSERT_EQ(a.report.classifiers.size(), b.report.classifiers.size());
    for (std::size_t i = 0; i < a.report.classifiers.size(); ++i) {
        EXPECT_EQ(a.report.classifiers[i].name, b.report.classifiers[i].name);
        // Exact equality is right here: the same digits are read twice, so the doubles must be
        // identical.
        EXPECT_EQ(a.report.classifiers[i].timePerTick, b.report.classifiers[i].timePerTick);
        EXPECT_EQ(a.report.classifiers[i].worldCount, b.report.classifiers[i].worldCount);
    }
}

// The engine's report in each edition, as its Windows-1252 bytes and as UTF-8.
std::string EditionReport(const ReportLabels::Edition& edition, bool utf8)
{
    // The labels are held in their single-byte form, so only the UTF-8 text needs a conversion.
    // The rows and numbers are plain ASCII and the same in both encodings.
    const auto form = [utf8](std::string_view label) {
        return utf8 ? ReportLabels::Latin1ToUtf8(label) : std::string(label);
    };
    // Only the labels change from edition to edition; the numbers and rows stay the same, so the
    // results can be compared with each other. The blanks after the pace and the total must be
    // passed over by the reader.
    return Lines({form(edition.ticks) + ": 1200 " + form(edition.pace) + ": 0.97 ", "",
                  form(ReportLabels::ColumnLine(edition)), kRow, kRow2, "", form(edition.total) + ": 0.0008 "});
}

TEST(ReportReader, ReadsEveryEditionInBothEncodingsAndWritesEnglish)
{
    // The first edition is the reference for all the others. The loop below covers it again, in
    // both encodings.
    const ReportParseResult english = ParseProfileReport(EditionReport(ReportLabels::Editions()[0], false));
    ASSERT_TRUE(english.ok);
    for (const ReportLabels::Edition& edition : ReportLabels::Editions()) {
        for (bool utf8 : {false, true}) {
            // The same lines run for each edition and encoding, so without the trace a failure
            // would not tell which pair caused it.
            SCOPED_TRACE(std::string(edition.language) + (utf8 ? " in UTF-8" : " in Windows-1252"));
            const ReportParseResult result = ParseProfileReport(EditionReport(edition, utf8));
            ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0].message);
            EXPECT_TRUE(result.warnings.empty());
            EXPECT_EQ(result.report.profileTicks, 1200);
            EXPECT_EQ(result.report.averagePace, 0.97);
            EXPECT_EQ(result.report.totalAgentTime, 0.0008);
            // An empty preamble shows that the translated column line was recognized and not taken
            // for a note.
            EXPECT_EQ(result.report.preamble, "");
            // Comparing the written text covers all rows at once and shows that the output does
            // not depend on the language or the encoding that was read.
            EXPECT_EQ(FormatProfileReportCsv(result.report), FormatProfileReportCsv(english.report));
        }
    }
}

// The header, the column line and the footer are each tried with a damaged label. The expected
// messages quote the English labels whichever edition the damaged one comes from.
TEST(ReportReader, EditionLabelsMustBeWhole)
{
    // A label cut short or with its accent lost is no label.
    EXPECT_EQ(ErrorsOf(ParseProfileReport(Lines({"Profil-Tick: 1 PACE-Durchschnitt: 1", kColumns}))),
              (Errors{{1, kHeaderMessage}}));
    EXPECT_EQ(ErrorsOf(ParseProfileReport(Lines({kHeader, "", "Klasse;Aktualisierungen", kRow}))),
              (Errors{{3, "The CSV column headers should start with 'Classifier,'."}}));
    EXPECT_EQ(
        ErrorsOf(ParseProfileReport(Report({kRow, "", "Durchschnittliche Gesamtzeit fur Agent-Aktualisierungen: 1"}))),
        (Errors{{6, kFooterMessage}}));
}

// The engine writes 0 / 0 and x / 0 in the header and footer as it does in the
// rows; every form a row takes for them is read there too.
TEST(ReportReader, HeaderAndFooterTakeTheRowsFormsOfValuesThatAreNotFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The sign is kept apart from the value because a comparison cannot show the sign of a NaN.
    struct Case {
        const char* text;
        double value;  // NaN stands for any not-a-number
        bool negative;
    };
    const Case cases[] = {
        {"-1.#IND", nan, true}, {"1.#IND00", nan, false}, {"+1.#QNAN", nan, false}, {"1.#SNAN", nan, false},
        {"1.#INF", inf, false}, {"-1.#INF", -inf, true},  {"inf", inf, false},      {"-Infinity", -inf, true},
        {"NaN", nan, false},    {"-nan", nan, true},      {"nan(ind)", nan, false}, {"1e999", inf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string number = c.text;
        // The same number goes into both places with different spacing: in the header it stands
        // between blanks, in the footer it follows the colon directly and ends the line.
        const ReportParseResult result =
            ParseProfileReport(Lines({"Profile ticks: 0 Average PACE: " + number + " ", kColumns, kRow,
                                      "Total average time spent on agent updates:" + number}));
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0].message);
        for (double value : {result.report.averagePace, result.report.totalAgentTime}) {
            // A NaN would fail EXPECT_EQ even against itself, so it needs a check of its own.
            if (std::isnan(c.value)) {
                EXPECT_TRUE(std::isnan(value));
            } else {
                EXPECT_EQ(value, c.value);
            }
            EXPECT_EQ(std::signbit(value), c.negative);
        }
    }
    // Forms cut short, left open, signed twice or followed by something else. They do not count as
    // numbers at all, so they give the header's message and not the one about an invalid pace. The
    // header alone is enough of a text, since the reading ends there.
    for (const char* bad : {"1.#IN", "1.#INDx", "nan(", "nan(a b)", "infinit", "--1.#IND", "1.#IND 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorsOf(ParseProfileReport(Lines({std::string("Profile ticks: 0 Average PACE: ") + bad}))),
                  (Errors{{1, kHeaderMessage}}));
    }
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {

namespace {

// The engine's text for a classifier holding a 0: one row per agent.
const std::string kRepeatedRows = ReportTestText::Report({
    "2 15 1000 (Lift), 1200, 1, 0.0005, 0.0005",
    "3 0 0 (Odd machine), 600, 0.5, 0.001, 0.0005",
    "3 0 5, 100, 0.0833333, 0.002, 0.000166667",
    "3 0 0 (Odd machine), 1800, 1.5, 0.002, 0.003",
    "",
    ReportTestText::kFooter,
    "In world: 1, , 1, 2",
});

// The two rows of 3 0 0 are not next to each other, and a row of 3 0 5 stands between them, so
// this also shows that rows are matched by the whole classifier.
TEST(ReportReader, RowsOfOneClassifierBecomeOneRowOfTheirSums)
{
    const ReportParseResult read = ParseProfileReport(kRepeatedRows);
    ASSERT_TRUE(read.ok);
    const std::vector<ClassifierStats>& rows = read.report.classifiers;
    // Four rows in the text become three. The combined row stands where its first row stood, and 3
    // 0 5 keeps its place after it.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].classifier, (Classifier{3, 0, 0}));
    EXPECT_EQ(rows[1].name, "Odd machine");
    EXPECT_EQ(rows[1].engineRows, 2);
    EXPECT_EQ(rows[1].totalUpdates, 2400);
    EXPECT_DOUBLE_EQ(rows[1].updatesPerTick, 2.0);  // 2400 updates over 1200 ticks
    // Weighted by the updates of each row: 0.6 plus 3.6 is 4.2, and 4.2 / 2400 is 0.00175. The
    // plain mean of 0.001 and 0.002 would give 0.0015.
    EXPECT_DOUBLE_EQ(rows[1].timePerUpdate, (600 * 0.001 + 1800 * 0.002) / 2400);
    // The same 4.2 spread over the header's 1200 ticks is 0.0035, which is also the sum of the two
    // rows' own times per tick.
    EXPECT_DOUBLE_EQ(rows[1].timePerTick, (600 * 0.001 + 1800 * 0.002) / 1200);
    // The world line is matched with the rows as written, four fields for four rows, before they
    // are combined. The first 3 0 0 row has an empty field, so the 2 of the later one is taken.
    EXPECT_EQ(rows[1].worldCount, 2);  // the first count given
    EXPECT_EQ(rows[2].classifier, (Classifier{3, 0, 5}));
    EXPECT_EQ(rows[2].engineRows, 1);
    EXPECT_DOUBLE_EQ(rows[2].timePerUpdate, 0.002);
    // The footer's number stands even though the rows' times per tick add up to about 0.0042; the
    // sum is used only when there is no footer.
    EXPECT_DOUBLE_EQ(read.report.totalAgentTime, 0.0008);

    // Saved as shown, and read back the same; a reader that knows no
    // "Engine rows:" line passes it by.
    const std::string saved = FormatProfileReportCsv(read.report);
    // The line feeds at both ends of the searched text make sure that the two lines are whole and
    // follow each other. Both list the combined rows in order, so each has three fields now.
    EXPECT_NE(saved.find("\nIn world: 1, 2, 1\nEngine rows: 1, 2, 1\n"), std::string::npos) << saved;
    const ReportParseResult again = ParseProfileReport(saved);
    ASSERT_TRUE(again.ok);
    ASSERT_EQ(again.report.classifiers.size(), 3u);
    // The saved text holds a single row for 3 0 0, so the 2 can only come from the "Engine rows:"
    // line.
    EXPECT_EQ(again.report.classifiers[1].engineRows, 2);
    EXPECT_EQ(again.report.classifiers[1].totalUpdates, 2400);
    // The tolerance leaves room for the rounding of a number written as text.
    EXPECT_NEAR(again.report.classifiers[1].timePerTick, rows[1].timePerTick, 1e-9);
}

TEST(ReportReader, EngineRowsLineNeedsOneCountOfAtLeastOnePerRow)
{
    // Ends with the footer line and its line feed, so each text in the table starts on the line
    // right after the footer.
    const std::string rows = Lines({"1 2 3, 10, 1, 0.1, 0.1", "1 2 4, 10, 1, 0.1, 0.1", "", kFooter});
    // An empty field stands for 1, unlike in the world line, where it means no count: "3, " gives
    // 3 and 1 for the two rows. The line may come without world counts or after them, with blank
    // lines between. A single count for two rows fails, and so does 0.
    const struct {
        std::string after;
        bool ok;
        std::vector<std::int32_t> engineRows;
        std::string error;
    } cases[] = {
        {"Engine rows: 3, ", true, {3, 1}, ""},
        {"In world: 4, 5\n\nEngine rows: 1, 7", true, {1, 7}, ""},
        {"Engine rows: 3", false, {}, "Expected one engine row count per classifier row."},
        {"Engine rows: 0, 2", false, {}, "Invalid engine row count '0'."},
        {"Engine rows: 2, x", false, {}, "Invalid engine row count 'x'."},
    };
    for (const auto& c : cases) {
        const ReportParseResult read = ParseProfileReport(Lines({kHeader, "", kColumns}) + rows + c.after + "\n");
        EXPECT_EQ(read.ok, c.ok) << c.after;
        if (!c.ok) {
            ASSERT_EQ(read.errors.size(), 1u) << c.after;
            EXPECT_EQ(read.errors[0].message, c.error);
            // Failing cases leave engineRows empty, so the size check below would compare the rows
            // read with zero.
            continue;
        }
        ASSERT_EQ(read.report.classifiers.size(), c.engineRows.size());
        for (std::size_t i = 0; i < c.engineRows.size(); ++i) {
            EXPECT_EQ(read.report.classifiers[i].engineRows, c.engineRows[i]) << c.after;
        }
    }
}

TEST(ReportReader, WarnsOfClassifiersOutsideTheEnginesRanges)
{
    // The first row goes over the limit of the family by one, the second over that of the species.
    // The third sits exactly on all three upper limits and must not be warned about.
    const ReportParseResult read = ParseProfileReport(Report(
        {"256 1 1, 10, 1, 0.1, 0.1", "2 15 65536, 10, 1, 0.1, 0.1", "255 255 65535, 10, 1, 0.1, 0.1", "", kFooter}));
    // Values out of range are still read and kept; they only add a warning.
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.report.classifiers.size(), 3u);
    // One warning for each offending row, in the order of the rows. The whole list is compared, so
    // a warning about 255 255 65535 would fail the test.
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{
                  "the classifier 256 1 1 is outside the engine's ranges (family and genus 0 to 255, species 0 to "
                  "65535)",
                  "the classifier 2 15 65536 is outside the engine's ranges (family and genus 0 to 255, species 0 to "
                  "65535)"}));
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {

namespace {

// Repeats of a classifier without a 0 (in a file put together by hand) and a
// report of no profiled tick combine the same way.
TEST(ReportReader, RepeatsOutOfOrderAndWithoutTicksCombineToo)
{
    // The rows of the two classifiers alternate, so a reader that joined only neighbouring rows
    // would return four. With 0 ticks, a value per tick has no finite result, which is why the
    // rows carry the Windows forms of NaN and infinity.
    const ReportParseResult read = ParseProfileReport(ReportTestText::Lines({
        "Profile ticks: 0 Average PACE: 1",
        "",
        ReportTestText::kColumns,
        "2 1 2, 0, -1.#IND, -1.#IND, -1.#IND",
        "1 1 1, 10, 1.#INF, 0.5, 1.#INF",
        "2 1 2, 0, -1.#IND, -1.#IND, -1.#IND",
        "1 1 1, 30, 1.#INF, 0.1, 1.#INF",
        "",
        ReportTestText::kFooter,
    }));
    ASSERT_TRUE(read.ok);
    const std::vector<ClassifierStats>& rows = read.report.classifiers;
    ASSERT_EQ(rows.size(), 2u);
    // The order is that of first appearance and not sorted: 2 1 2 stays ahead of 1 1 1.
    EXPECT_EQ(rows[0].classifier, (Classifier{2, 1, 2}));
    EXPECT_EQ(rows[0].engineRows, 2);
    EXPECT_EQ(rows[0].totalUpdates, 0);
    // Both rows have 0 updates, so there is nothing to weigh the times by. The result must stay a
    // NaN and not turn into 0, which would look like a measured time.
    EXPECT_TRUE(std::isnan(rows[0].timePerUpdate));
    EXPECT_TRUE(std::isnan(rows[0].timePerTick));
    EXPECT_EQ(rows[1].totalUpdates, 40);
    // 5 plus 3 is 8, and 8 / 40 is 0.2, where the plain mean of 0.5 and 0.1 would be 0.3. The time
    // per update does not need the ticks, so it stays finite here.
    EXPECT_DOUBLE_EQ(rows[1].timePerUpdate, (10 * 0.5 + 30 * 0.1) / 40);
    // 40 updates over 0 ticks.
    EXPECT_EQ(rows[1].updatesPerTick, std::numeric_limits<double>::infinity());
}

}  // namespace

}  // namespace Orvanta
