#include "views/logic/CopyText.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

const std::vector<CopyColumn> columns = {
    {"Classifier", CopyAlign::Left}, {"Name", CopyAlign::Left}, {"Time per tick", CopyAlign::Right}};

TEST(CopyText, TsvQuotesOnlyCellsThatWouldSplit)
{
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

}  // namespace

}  // namespace Orvanta
