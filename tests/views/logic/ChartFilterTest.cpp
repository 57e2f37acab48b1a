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

}  // namespace

}  // namespace Orvanta
