/*
 * Checks the texts that report a CSV file's errors and warnings. Long lists are cut after twenty
 * entries with a count of the rest, and long lines are shortened. Helpers make numbered errors and
 * count lines, so the cases can compare sizes as well as wording.
 */
#include "ui/logic/ReportNotices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

std::vector<ReportParseError> Errors(int count)
{
    std::vector<ReportParseError> errors;
    for (int line = 1; line <= count; ++line) {
        errors.push_back(ReportParseError{line + 2, "bad row " + std::to_string(line)});
    }
    return errors;
}

// Counts line ends, so a last line without one would not be included.
int LineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ReportNotices, TheErrorBoxListsTwentyAndCountsTheRest)
{
    struct Case {
        int errors;
        std::size_t notListed;
        const char* ending;
        int lines;
    };
    // The second number is errors already left out of the list: 300 + 999700 - 20 gives 999980.
    // The longest text has 2 heading lines, 20 errors and the count, which makes 23.
    const Case cases[] = {
        {1, 0, "Line 3: bad row 1\n", 3},
        {20, 0, "Line 22: bad row 20\n", 22},
        {21, 0, "Line 22: bad row 20\nand 1 more\n", 23},
        {300, 0, "and 280 more\n", 23},
        {300, 999700, "and 999980 more\n", 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors);
        const std::string text = CsvReadErrorSummary("r.csv", Errors(c.errors), c.notListed);
        EXPECT_EQ(text.rfind("Couldn't read the Orvanta CSV \"r.csv\".\n\nLine 3: bad row 1\n", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - std::string(c.ending).size()), c.ending);
        EXPECT_EQ(LineCount(text), c.lines);
    }
    EXPECT_EQ(CsvReadErrorSummary("/tmp/r.csv", {ReportParseError{0, "The file is empty."}}),
              "Couldn't read the Orvanta CSV \"/tmp/r.csv\".\n\nThe file is empty.\n");
}

TEST(ReportNotices, ALongLineIsCutAtACharacterBoundary)
{
    // The é fills bytes 160 and 161, so a cut after byte 160 would leave half a character; the
    // text must end after the 159 letters.
    const std::string longName = std::string(159, 'a') + "\xc3\xa9" + std::string(500, 'b');
    const std::string text = CsvReadErrorSummary("r.csv", {ReportParseError{4, longName}});
    EXPECT_LT(text.size(), 220u);
    EXPECT_NE(text.find(std::string(159, 'a') + "...\n"), std::string::npos) << "é is not split";
}

TEST(ReportNotices, WarningsSayHowManyAndOpenToTheList)
{
    EXPECT_EQ(LoadWarningsNote(0), "");
    EXPECT_EQ(LoadWarningsNote(1), " - 1 warning");
    EXPECT_EQ(LoadWarningsNote(3), " - 3 warnings");
    // A single warning is quoted in the summary itself; from two on it gives only their number.
    EXPECT_EQ(LoadWarningsSummary({"The footer line is missing."}),
              "The file was read, with 1 warning: The footer line is missing.");
    EXPECT_EQ(LoadWarningsSummary({"a", "b"}), "The file was read, with 2 warnings.");
    EXPECT_EQ(LoadWarningsDetails({"a", "b"}), "a\nb\n");
    const std::vector<std::string> many(25, "w");
    // Twenty warnings and the line counting the other 5 make 21.
    EXPECT_EQ(LineCount(LoadWarningsDetails(many)), 21);
    EXPECT_NE(LoadWarningsDetails(many).find("and 5 more\n"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
