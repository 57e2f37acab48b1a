#include "views/logic/TableColumns.h"
#include "views/logic/TableFilter.h"
#include "views/logic/TableMenuRules.h"
#include "views/logic/TableModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

ClassifierStats Row(Classifier c, std::string name, double timePerTick, std::optional<std::int32_t> worldCount = 1,
                    std::int32_t totalUpdates = 10, double timePerUpdate = 0.001)
{
    ClassifierStats row;
    row.classifier = c;
    row.name = std::move(name);
    row.timePerTick = timePerTick;
    row.worldCount = worldCount;
    row.totalUpdates = totalUpdates;
    row.timePerUpdate = timePerUpdate;
    row.updatesPerTick = 1.0;
    return row;
}

class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.totalAgentTime = 0.5;
        report.classifiers = {
            Row({2, 15, 1000}, "apple", 0.02, 5, 100, 0.0002),
            Row({2, 1, 1}, "Pointer", 0.05, std::nullopt, 40, 0.003),
            Row({4, 1, 0}, "norn", 0.30, 0, 0, 0.5),  // no updates: no time per update
            Row({3, 8, 12}, "Banana", 0.10, 9, 20, std::numeric_limits<double>::infinity()),
            Row({12, 2, 7}, "", 0.01, std::nullopt, 70, 0.00001),
        };
        model.SetReport(report);
    }

    std::vector<std::string> KeysOf(std::string_view filter, TableSortOrder order)
    {
        std::vector<std::string> keys;
        for (const TableRow& row : model.BuildRows(filter, order)) {
            keys.push_back(row.classifier.ToString());
        }
        return keys;
    }

    ProfileReport report;
    TableModel model;
};

using Keys = std::vector<std::string>;

TEST_F(TableModelTest, DefaultOrderIsLargestShareOfTheTickBudgetFirst)
{
    EXPECT_EQ(KeysOf("", TableSortOrder{}), (Keys{"4 1 0", "3 8 12", "2 1 1", "2 15 1000", "12 2 7"}));
}

TEST_F(TableModelTest, SortsByEachColumn)
{
    const struct {
        int column;
        bool ascending;
        Keys expected;
    } cases[] = {
        {0, true, {"2 1 1", "2 15 1000", "3 8 12", "4 1 0", "12 2 7"}},
        {0, false, {"12 2 7", "4 1 0", "3 8 12", "2 15 1000", "2 1 1"}},
        // Names without regard to case; the empty name comes first.
        {1, true, {"12 2 7", "2 15 1000", "3 8 12", "4 1 0", "2 1 1"}},
        {1, false, {"2 1 1", "4 1 0", "3 8 12", "2 15 1000", "12 2 7"}},
        // Rows without an agent count last in both directions; 0 is a count.
        {2, true, {"4 1 0", "2 15 1000", "3 8 12", "2 1 1", "12 2 7"}},
        {2, false, {"3 8 12", "2 15 1000", "4 1 0", "2 1 1", "12 2 7"}},
        {4, false, {"2 15 1000", "12 2 7", "2 1 1", "3 8 12", "4 1 0"}},
        // "N/A" times (no updates, an infinite time) last in both directions.
        {5, true, {"12 2 7", "2 15 1000", "2 1 1", "4 1 0", "3 8 12"}},
        {5, false, {"2 1 1", "2 15 1000", "12 2 7", "4 1 0", "3 8 12"}},
        {6, true, {"12 2 7", "2 15 1000", "2 1 1", "3 8 12", "4 1 0"}},
        {7, false, {"4 1 0", "3 8 12", "2 1 1", "2 15 1000", "12 2 7"}},
        {42, true, {"12 2 7", "2 15 1000", "2 1 1", "3 8 12", "4 1 0"}},
    };
    for (const auto& c : cases) {
        Keys keys = KeysOf("", TableSortOrder{c.column, c.ascending});
        if (c.column == 2 || c.column == 5) {
            // The two rows at the end have equal (missing) keys: any order.
            ASSERT_EQ(keys.size(), 5u);
            std::sort(keys.end() - 2, keys.end());
            Keys expected = c.expected;
            std::sort(expected.end() - 2, expected.end());
            EXPECT_EQ(keys, expected) << c.column << " " << c.ascending;
        } else {
            EXPECT_EQ(keys, c.expected) << c.column << " " << c.ascending;
        }
    }
}

TEST_F(TableModelTest, NotANumberSortsLastAndKeepsTheOrderingSound)
{
    ProfileReport noisy;
    for (int i = 0; i < 200; ++i) {
        const double time = i % 3 == 0 ? std::numeric_limits<double>::quiet_NaN() : i * 0.001;
        noisy.classifiers.push_back(Row({1, 1, i + 1}, "r", time));
    }
    TableModel m;
    m.SetReport(noisy);
    for (const bool ascending : {true, false}) {
        const std::vector<TableRow> rows = m.BuildRows("", TableSortOrder{6, ascending});
        ASSERT_EQ(rows.size(), 200u);
        std::size_t firstNan = 0;
        while (firstNan < rows.size() && !std::isnan(rows[firstNan].timePerTick)) {
            ++firstNan;
        }
        EXPECT_EQ(firstNan, 200u - 67u);
        for (std::size_t i = firstNan; i < rows.size(); ++i) {
            EXPECT_TRUE(std::isnan(rows[i].timePerTick));
        }
        for (std::size_t i = 1; i < firstNan; ++i) {
            EXPECT_TRUE(ascending ? rows[i - 1].timePerTick <= rows[i].timePerTick
                                  : rows[i - 1].timePerTick >= rows[i].timePerTick);
        }
    }
}

TEST_F(TableModelTest, FilterIsACaseBlindSubstringOfKeyAndName)
{
    const TableSortOrder byKey{0, true};
    EXPECT_EQ(KeysOf("BAN", byKey), (Keys{"3 8 12"}));
    EXPECT_EQ(KeysOf("pOiNtEr", byKey), (Keys{"2 1 1"}));
    EXPECT_EQ(KeysOf("2 15 1000", byKey), (Keys{"2 15 1000"}));
    // The blank between key and name is part of the text.
    EXPECT_EQ(KeysOf("1000 app", byKey), (Keys{"2 15 1000"}));
    EXPECT_EQ(KeysOf("zzz", byKey), Keys{});
    // The family filter "2 " also keeps rows whose other numbers end in 2.
    EXPECT_EQ(KeysOf(FamilyFilterText({2, 15, 1000}), byKey), (Keys{"2 1 1", "2 15 1000", "3 8 12", "12 2 7"}));
}

TEST_F(TableModelTest, RowsCarryTheDerivedFigures)
{
    const std::vector<TableRow> rows = model.BuildRows("apple", TableSortOrder{});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].agentWorkPercent, 4.0);
    EXPECT_DOUBLE_EQ(rows[0].tickBudgetPercent, 2.0);
    EXPECT_EQ(rows[0].displayName, "apple");

    report.totalAgentTime = 0.0;
    model.SetReport(report);
    for (const TableRow& row : model.BuildRows("", TableSortOrder{})) {
        EXPECT_EQ(TableCellText(row, 7), "0.00%");
    }
}

TEST_F(TableModelTest, SettingTheModelsOwnReportAgainIsHarmless)
{
    model.SetReport(model.Report());
    EXPECT_EQ(model.BuildRows("", TableSortOrder{}).size(), 5u);
}

TEST(TableCells, FormatsEveryColumn)
{
    ProfileReport report;
    report.totalAgentTime = 0.04;
    ClassifierStats stats = Row({2, 15, 1000}, "Gr\xc3\xa4ser", 0.0123456, 42, 1234, 1.23456789e-5);
    stats.updatesPerTick = 3.14159;
    TableRow row = MakeTableRow(stats, report);

    const std::vector<std::string> expected{"2 15 1000", "Gr\xc3\xa4ser", "42",     "3.14", "1234",
                                            "1.23e-05",  "0.0123",        "30.86%", "1.23%"};
    for (int column = 0; column < tableColumnCount; ++column) {
        EXPECT_EQ(TableCellText(row, column), expected[static_cast<std::size_t>(column)]) << column;
    }
    EXPECT_EQ(TableCellText(row, -1), "");
    EXPECT_EQ(TableCellText(row, 9), "");

    row.worldCount.reset();
    EXPECT_EQ(TableCellText(row, 2), "N/A");
    // A time given for a row that never updated is not shown.
    row.totalUpdates = 0;
    EXPECT_EQ(TableCellText(row, 5), "N/A");
    row.totalUpdates = 5;
    row.timePerUpdate = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TableCellText(row, 5), "N/A");
}

TEST(TableColumns, HeadersWidthsAndTooltips)
{
    const auto& columns = TableColumns();
    const char* headers[] = {"Classifier",      "Name",          "Agent count",     "Updates per tick", "Total updates",
                             "Time per update", "Time per tick", "% of agent work", "% of tick budget"};
    const int widths[] = {110, 260, 105, 125, 105, 125, 105, 130, 130};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_STREQ(columns[i].header, headers[i]);
        EXPECT_EQ(columns[i].widthDip, widths[i]);
        EXPECT_EQ(columns[i].align, i < 2 ? TableAlign::left : TableAlign::right);
    }
    EXPECT_STREQ(TableHeaderTooltip(0), "");
    EXPECT_STREQ(TableHeaderTooltip(1), "");
    EXPECT_STREQ(TableHeaderTooltip(-1), "");
    EXPECT_STREQ(TableHeaderTooltip(8),
                 "How much of the base tick budget this classifier used per tick, on average. 100% means one full "
                 "base tick.");
}

TEST(TableColumns, ColumnUnderTheMouse)
{
    const std::vector<int> widths{100, 0, 50};
    EXPECT_EQ(TableHeaderColumnAt(widths, -1), -1);
    EXPECT_EQ(TableHeaderColumnAt(widths, 0), 0);
    EXPECT_EQ(TableHeaderColumnAt(widths, 99), 0);
    EXPECT_EQ(TableHeaderColumnAt(widths, 100), 2);  // a zero-width column is never under the mouse
    EXPECT_EQ(TableHeaderColumnAt(widths, 149), 2);
    EXPECT_EQ(TableHeaderColumnAt(widths, 150), -1);
}

TEST(TableSort, ColumnClickRule)
{
    const struct {
        TableSortOrder before;
        int clicked;
        TableSortOrder after;
    } cases[] = {
        {{8, false}, 8, {8, true}}, {{8, true}, 8, {8, false}}, {{8, false}, 1, {1, true}},  {{1, true}, 1, {1, false}},
        {{1, false}, 0, {0, true}}, {{0, true}, 4, {4, false}}, {{4, false}, 2, {2, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClickColumn(c.before, c.clicked), c.after) << c.clicked;
    }
}

TEST(TableMenuRules, KillEligibility)
{
    const struct {
        Classifier classifier;
        bool eligible;
    } cases[] = {
        {{2, 15, 1000}, true}, {{3, 1, 1}, true},   {{4, 1, 1}, false},  {{4, 2, 9}, false},
        {{2, 1, 1}, false},    {{2, 1, 2}, true},   {{0, 1, 1}, false},  {{2, 0, 1}, false},
        {{2, 1, 0}, false},    {{-2, 1, 1}, false}, {{2, -1, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsKillEligible(c.classifier), c.eligible) << c.classifier.ToString();
    }
    EXPECT_EQ(FamilyFilterText({2, 1, 1}), "2 ");
    EXPECT_EQ(FamilyFilterText({-7, 1, 1}), "-7 ");
}

TEST(TableFilter, LowerCasesAndKeepsInvalidBytes)
{
    EXPECT_EQ(LowerCaseText("ABC def 12"), "abc def 12");
    // A lone continuation byte and a truncated sequence pass through unchanged.
    EXPECT_EQ(LowerCaseText("A\x80Z\xc3"), "a\x80z\xc3");
    EXPECT_TRUE(MatchesFilter("anything", ""));
    EXPECT_FALSE(MatchesFilter("", "a"));
}

}  // namespace
