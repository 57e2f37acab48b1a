#include "views/logic/ChartFilter.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvanta {

namespace {

std::shared_ptr<const ProfileReport> Report()
{
    ProfileReport report;
    report.source = "Meadowbank";
    report.totalAgentTime = 0.5;
    report.classifiers = {ReportRows::RowOf({2, 15, 1000}).Name("Lift cabin").TimePerTick(0.2),
                          ReportRows::RowOf({2, 3, 4}).Name("Seed pod").TimePerTick(0.1),
                          ReportRows::RowOf({4, 1, 1}).Name("Norn").TimePerTick(0.15),
                          ReportRows::RowOf({2, 8, 12}).TimePerTick(0.05)};
    return std::make_shared<const ProfileReport>(std::move(report));
}

TEST(ChartFilter, TheChartsShowTheRowsTheTablesFiltersLeave)
{
    const std::shared_ptr<const ProfileReport> report = Report();
    struct Case {
        TableRowFilter filter;
        std::vector<Classifier> rows;
        const char* note;
    };
    const Case cases[] = {
        {{"", 2}, {{2, 15, 1000}, {2, 3, 4}, {2, 8, 12}}, "family 2: 3 of 4 classifiers"},
        // Any letter case, in the name or the key text.
        {{"LIFT", std::nullopt}, {{2, 15, 1000}}, "\"LIFT\": 1 of 4 classifiers"},
        {{"8 1", std::nullopt}, {{2, 8, 12}}, "\"8 1\": 1 of 4 classifiers"},
        {{"o", 2}, {{2, 3, 4}}, "family 2, \"o\": 1 of 4 classifiers"},
        {{"nothing", std::nullopt}, {}, "\"nothing\": 0 of 4 classifiers"},
    };
    for (const Case& c : cases) {
        const ChartPart part = ChartPartOf(report, c.filter);
        std::vector<Classifier> rows;
        for (const ClassifierStats& row : part.report->classifiers) {
            rows.push_back(row.classifier);
        }
        EXPECT_EQ(rows, c.rows) << c.note;
        EXPECT_EQ(part.note, c.note);
        EXPECT_EQ(part.shown, c.rows.size());
        EXPECT_EQ(part.total, 4u);
        // Shares of the agent time stay shares of all of it.
        EXPECT_DOUBLE_EQ(part.report->totalAgentTime, 0.5);
        EXPECT_EQ(part.report->source, "Meadowbank");
    }

    // No filter: the report itself, no note.
    const ChartPart whole = ChartPartOf(report, TableRowFilter{});
    EXPECT_EQ(whole.report, report);
    EXPECT_EQ(whole.note, "");
    EXPECT_EQ(whole.shown, 4u);
}

TEST(ChartFilter, TheCacheKeepsThePartWhileTheFilterLeavesTheSameRows)
{
    const std::shared_ptr<const ProfileReport> report = Report();
    ChartPartCache cache;
    const std::shared_ptr<const ProfileReport> lift = cache.Of(report, {"li", std::nullopt}).report;
    ASSERT_EQ(lift->classifiers.size(), 1u);

    // A longer text that drops no row, and a filter changed and changed back:
    // the same object, with the note of the filter in force.
    const ChartPart& longer = cache.Of(report, {"lift", std::nullopt});
    EXPECT_EQ(longer.report, lift);
    EXPECT_EQ(longer.note, "\"lift\": 1 of 4 classifiers");
    EXPECT_NE(cache.Of(report, {"", 2}).report, lift);
    const std::shared_ptr<const ProfileReport> family2 = cache.Of(report, {"", 2}).report;
    EXPECT_EQ(cache.Of(report, {"", 2}).report, family2);

    // Other rows, another report with the same rows, or no filter: not kept.
    EXPECT_NE(cache.Of(report, {"seed", std::nullopt}).report, family2);
    const std::shared_ptr<const ProfileReport> again = Report();
    const std::shared_ptr<const ProfileReport> seed = cache.Of(report, {"seed", std::nullopt}).report;
    EXPECT_NE(cache.Of(again, {"seed", std::nullopt}).report, seed);
    const ChartPart& whole = cache.Of(again, {});
    EXPECT_EQ(whole.report, again);
    EXPECT_EQ(whole.note, "");
    EXPECT_EQ(whole.shown, 4u);
    const ChartPart& seedAgain = cache.Of(again, {"seed", std::nullopt});
    EXPECT_EQ(seedAgain.shown, 1u);
    EXPECT_EQ(seedAgain.report->classifiers[0].name, "Seed pod");
}

}  // namespace

}  // namespace Orvanta
