/*
 * Checks the text a table's rows become when copied as tab-separated values, as a Markdown table
 * and as a forum code block, by comparing whole outputs byte for byte. The row tests share one
 * three-column header, the last column right-aligned, and pass cells already turned into text.
 * They pin how a format escapes what would break it, what short rows and empty tables give, and
 * where a title goes. The last test covers the title line itself, which is composed from a
 * TableTitle.
 */
#include "views/logic/CopyText.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

// The right alignment of the last column shows as "---:" in Markdown and as padding on the left in
// forum code. The TSV text carries no sign of it.
const std::vector<CopyColumn> columns = {
    {"Classifier", CopyAlign::Left}, {"Name", CopyAlign::Left}, {"Time per tick", CopyAlign::Right}};

TEST(CopyText, TsvQuotesOnlyCellsThatWouldSplit)
{
    // A tab, a quote or a line break inside a cell forces quotes around it, and inner quotes are
    // doubled. A pipe and bytes that are not UTF-8 mean nothing to TSV and pass unchanged.
    const std::vector<std::vector<std::string>> rows = {
        {"2 15 1000", "plain", "0.001"},
        {"2 15 1001", "tab\there", "-0.5"},
        {"2 15 1002", "say \"hi\"", "1e-05"},
        {"2 15 1003", "two\nlines", ""},
        {"2 15 1004", "pipe | and \xE9\xFF bytes", "0"},
    };
    EXPECT_EQ(FormatRowsTsv(columns, rows), "Classifier\tName\tTime per tick\n"
                                            "2 15 1000\tplain\t0.001\n"
                                            "2 15 1001\t\"tab\there\"\t-0.5\n"
                                            "2 15 1002\t\"say \"\"hi\"\"\"\t1e-05\n"
                                            "2 15 1003\t\"two\nlines\"\t\n"
                                            "2 15 1004\tpipe | and \xE9\xFF bytes\t0\n");
}

TEST(CopyText, TsvKeepsFormulasAsText)
{
    struct Case {
        const char* cell;
        const char* tsv;
    };
    // Spreadsheets read a leading =, @, + or - as the start of a formula, so an apostrophe goes in
    // front, unless the cell is a number such as -.5 or +12.5%. In the first case the apostrophe
    // ends up inside the quotes that the cell's own quotes call for.
    const Case cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+cmd", "'+cmd"},
        {"-cmd", "'-cmd"},
        {"-0.25", "-0.25"},
        {"+12.5%", "+12.5%"},
        {"-.5", "-.5"},
        {"a=b", "a=b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRowsTsv({{"h", CopyAlign::Left}}, {{c.cell}}), std::string("h\n") + c.tsv + "\n") << c.cell;
    }
}

TEST(CopyText, MarkdownEscapesTableSyntaxAndFormatting)
{
    // A Markdown row has to stay on one line, so a tab becomes a space and the pair \r\n becomes
    // one space, not two.
    const std::vector<std::vector<std::string>> rows = {
        {"2 15 1000", "a|b *bold* _it_ `code` [link] <b> \\ #1 ~x~", "0.001"},
        {"2 15 1001", "tab\there\r\nnext \xE9\xFF \"q\"", ""},
        {"2 15 1002"},  // a short row gets empty cells
    };
    EXPECT_EQ(FormatRowsMarkdown(columns, rows),
              "| Classifier | Name | Time per tick |\n"
              "| --- | --- | ---: |\n"
              "| 2 15 1000 | a\\|b \\*bold\\* \\_it\\_ \\`code\\` \\[link\\] \\<b\\> \\\\ \\#1 \\~x\\~ | 0.001 |\n"
              "| 2 15 1001 | tab here next \xE9\xFF \"q\" |  |\n"
              "| 2 15 1002 |  |  |\n");
}

TEST(CopyText, NoRowsGiveTheHeadersAlone)
{
    EXPECT_EQ(FormatRowsTsv(columns, {}), "Classifier\tName\tTime per tick\n");
    EXPECT_EQ(FormatRowsMarkdown(columns, {}), "| Classifier | Name | Time per tick |\n| --- | --- | ---: |\n");
}

TEST(CopyText, MarkdownAndForumCodeBeginWithTheTitle)
{
    const std::vector<std::vector<std::string>> rows = {{"2 15 1000", "Norn", "0.001"}};
    // The title's own asterisks are escaped, or they would end the bold early.
    EXPECT_EQ(FormatRowsMarkdown(columns, rows, "Albia *new* - PACE 1.250x"),
              "**Albia \\*new\\* - PACE 1.250x**\n\n"
              "| Classifier | Name | Time per tick |\n| --- | --- | ---: |\n| 2 15 1000 | Norn | 0.001 |\n");
    EXPECT_EQ(FormatRowsForumCode(columns, rows, "Albia - PACE 1.250x"), "[b]Albia - PACE 1.250x[/b]\n[code]\n"
                                                                         "Classifier  Name  Time per tick\n"
                                                                         "----------  ----  -------------\n"
                                                                         "2 15 1000   Norn          0.001\n"
                                                                         "[/code]\n");
}

TEST(CopyText, ForumCodeLinesUpColumnsAndNoNameCanEndTheBlock)
{
    // "[/code][url=x]y" is 15 characters and sets the width of the Name column. The invisible
    // zero-width spaces put after each "[" break up the tags but do not count towards that width.
    // The short last row ends without trailing blanks.
    const std::vector<std::vector<std::string>> rows = {
        {"2 15 1000", "[/code][url=x]y", "1.5"},
        {"2 15 1001", "\xC3\xA9t\xC3\xA9\tpost\r\negg", "12.25"},  // two-byte characters are one wide
        {"2 15 1002"},
    };
    const std::string zwsp = "\xE2\x80\x8B";
    EXPECT_EQ(FormatRowsForumCode(columns, rows, "[/b] world"),
              "[b][" + zwsp +
                  "/b] world[/b]\n[code]\n"
                  "Classifier  Name             Time per tick\n"
                  "----------  ---------------  -------------\n"
                  "2 15 1000   [" +
                  zwsp + "/code][" + zwsp +
                  "url=x]y            1.5\n"
                  "2 15 1001   \xC3\xA9t\xC3\xA9 post egg             12.25\n"
                  "2 15 1002\n"
                  "[/code]\n");
    EXPECT_EQ(FormatRowsForumCode(columns, {}),
              "[code]\nClassifier  Name  Time per tick\n----------  ----  -------------\n[/code]\n");
}

TEST(CopyText, TheTitleLineLeavesOutWhatIsNotKnown)
{
    struct Case {
        TableTitle title;
        const char* line;
    };
    // An empty text or a zero tick count drops its part together with the separator, so a title
    // with nothing known gives an empty line and no stray dashes.
    const Case cases[] = {
        {{"Albia", "PACE 1.250x", 500, "captured 2027-01-04 12:21:15", "", ""},
         "Albia - PACE 1.250x - 500 ticks - captured 2027-01-04 12:21:15"},
        {{"cap1.csv", "PACE N/A", 1, "", "before.csv", "norn"},
         "cap1.csv - PACE N/A - 1 tick - compared with before.csv - filter \"norn\""},
        {{"", "", 0, "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableTitleLine(c.title), c.line);
    }
}

}  // namespace

}  // namespace Orvanta
