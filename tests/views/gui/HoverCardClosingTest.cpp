// Hover cards close together when their window stops being the one in use:
// the cards the chart pages draw and the cards in windows of their own.

#include "views/HoverCardPopup.h"
#include "views/PieChartPanel.h"
#include "views/logic/PieLayout.h"

#include "ChartPageRender.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <wx/panel.h>

namespace Orvanta {

namespace {

TEST(HoverCardClosing, ClosesChartCardsAndCardWindowsBelowTheWindow)
{
    chart_test::HostFrame host;
    // The page sits inside a panel, as the notebook's pages do.
    auto* holder = new wxPanel(host.get());
    auto* pie = new PieChartPanel(holder);
    pie->SetSize(900, 500);
    ProfileReport report;
    for (int species = 1; species <= 3; ++species) {
        report.classifiers.push_back(ReportRows::RowOf({2, 15, species}).TimePerTick(0.001 * species));
    }
    pie->SetReport(report);
    chart_test::Render(*pie, wxSize(900, 500));
    const PieGeometry pie0 = ComputePieGeometry(900, 500, PieMetrics{});
    // Just clockwise of twelve o'clock, in the largest slice.
    chart_test::MoveMouse(*pie, wxPoint(static_cast<int>(pie0.centreX + 10), static_cast<int>(pie0.centreY - 40)));
    ASSERT_EQ(pie->HoveredSlice(), 0);

    auto* card = new HoverCardPopup(holder);
    card->ShowText("A card of its own", host.get()->ClientToScreen(wxPoint(20, 20)));
    ASSERT_TRUE(card->IsShown());

    CloseHoverCards(*host.get());
    EXPECT_EQ(pie->HoveredSlice(), -1);
    EXPECT_FALSE(card->IsShown());
    EXPECT_TRUE(card->Lines().empty());
}

}  // namespace

}  // namespace Orvanta
