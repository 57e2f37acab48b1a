#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/LabelFit.h"
#include "views/logic/PieRanking.h"
#include "views/logic/TextDirection.h"
#include "views/logic/TreemapTexts.h"
#include "views/logic/TreemapTree.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Orvanta {

namespace {

ClassifierStats Row(std::int32_t family, std::int32_t genus, std::int32_t species, double timePerTick,
                    std::string name = {})
{
    return ReportRows::RowOf({family, genus, species})
        .Name(std::move(name))
        .TimePerTick(timePerTick)
        .UpdatesPerTick(2.5)
        .TotalUpdates(3000)
        .TimePerUpdate(timePerTick / 2.5);
}

TEST(TreemapTree, GroupsByFamilyThenGenusInReportOrder)
{
    ProfileReport report;
    report.classifiers.push_back(Row(2, 15, 2000, 0.2, "Hand"));
    report.classifiers.push_back(Row(2, 15, 1000, 0.1));
    report.classifiers.push_back(Row(2, 3, 1, 0.05));
    report.classifiers.push_back(Row(1, 1, 1, 0.01));
    report.classifiers.push_back(Row(3, 1, 1, 0.0));  // no time: left out
    report.classifiers.push_back(Row(3, 1, 2, std::numeric_limits<double>::quiet_NaN()));
    const TreemapModel model = BuildTreemap(report, true);

    ASSERT_EQ(model.root.children.size(), 2u);
    EXPECT_EQ(model.root.children[0].key, 1);
    EXPECT_EQ(model.root.children[1].key, 2);
    const TreemapNode& family2 = model.root.children[1];
    ASSERT_EQ(family2.children.size(), 2u);
    EXPECT_EQ(family2.children[0].key, 3);
    EXPECT_EQ(family2.children[1].key, 15);
    EXPECT_EQ(family2.children[1].items.size(), 2u);  // 2 15 2000 and 2 15 1000 share a genus
    EXPECT_NEAR(family2.total, 0.35, 1e-12);
    EXPECT_NEAR(model.total, 0.36, 1e-12);
    EXPECT_DOUBLE_EQ(model.root.total, model.total);

    ASSERT_EQ(model.items.size(), 4u);
    const char* labels[] = {"1 1 1", "2 3 1", "Hand", "2 15 1000"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(model.items[i]->Label(), labels[i]);
    }
    EXPECT_EQ(model.items[0]->row->classifier.family, 1);
    EXPECT_EQ(model.items[2]->row->classifier.species, 2000);
    // The leaders whose colours are chosen together, in the charts' ranking.
    EXPECT_EQ(model.leaders, (std::vector<Classifier>{{2, 15, 2000}, {2, 15, 1000}, {2, 3, 1}, {1, 1, 1}}));
}

TEST(TreemapTree, StaysEmptyWithoutData)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 0.1));
    const TreemapModel model = BuildTreemap(report, false);
    EXPECT_TRUE(model.items.empty());
    EXPECT_TRUE(model.root.children.empty());
    EXPECT_EQ(model.total, 0.0);
}

TEST(TreemapTree, TheLeadersAreTheHeadOfTheChartsRanking)
{
    // More rows than colour slots, with ties, which keep the report's order.
    ProfileReport report;
    for (std::int32_t i = 0; i < 45; ++i) {
        report.classifiers.push_back(Row(1 + i % 4, 1 + i % 3, i, 0.001 * (1 + (i * 7) % 13)));
    }
    const TreemapModel model = BuildTreemap(report, true);
    const std::vector<const ClassifierStats*> ranked = RankByTimePerTick(report.classifiers);
    ASSERT_EQ(model.leaders.size(), kClassifierColourSlots);
    for (std::size_t i = 0; i < kClassifierColourSlots; ++i) {
        EXPECT_EQ(model.leaders[i], ranked[i]->classifier) << i;
    }
}

TEST(TreemapTree, DrawnAreasTakeTheClassifiersSessionColoursAndMergedOnesGrey)
{
    // Genus 1 1 with one large row and many too small to see.
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 1.0));
    for (std::int32_t species = 70002; species < 70200; ++species) {
        report.classifiers.push_back(Row(1, 1, species, 1e-4));
    }
    report.classifiers.push_back(Row(2, 4, 7, 0.5));
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 212, 112, 6, 16.0);
    for (const bool dark : {false, true}) {
        AssignTreemapColours(model, dark);
        int merged = 0;
        ForEachTreemapArea(model, [&](const TreemapItem& area) {
            if (area.IsMerged()) {
                ++merged;
                EXPECT_EQ(area.colour, OtherColourRgb(dark));
            } else {
                EXPECT_EQ(area.colour, ClassifierColourRgb(area.row->classifier, dark)) << area.KeyText();
            }
        });
        EXPECT_EQ(merged, 1) << dark;
    }
    // Rows never drawn take no slot of the session's colours.
    EXPECT_FALSE(SessionClassifierColours().FindSlot(report.classifiers[5].classifier).has_value());
}

// The card of one row, as the treemap shows it when the row is hovered.
std::vector<std::string> CardOf(const ClassifierStats& row, const TreemapZoom& target = {})
{
    ProfileReport report;
    report.classifiers.push_back(row);
    const TreemapModel model = BuildTreemap(report, true);
    return model.items.empty() ? std::vector<std::string>() : TreemapCardLines(*model.items.front(), {}, target);
}

TEST(TreemapTree, CardLines)
{
    using Lines = std::vector<std::string>;
    ClassifierStats named = Row(2, 15, 1000, 0.0123, "Hand");
    named.updatesPerTick = 1.5;
    named.totalUpdates = 1800;
    named.timePerUpdate = 0.00012345;
    EXPECT_EQ(CardOf(named), (Lines{KeyAndNameLabel(named), "1.50 updates per tick (1800 total)",
                                    "0.0123% of the base tick budget per update", "1.23% of tick budget"}));

    ClassifierStats plain = named;
    plain.name.clear();
    plain.totalUpdates = 0;
    EXPECT_EQ(CardOf(plain), (Lines{"2 15 1000", "1.50 updates per tick (0 total)", "1.23% of tick budget"}));

    plain.totalUpdates = 5;
    plain.timePerUpdate = std::numeric_limits<double>::infinity();
    const TreemapZoom family{TreemapZoom::Level::Family, 2, 0};
    EXPECT_EQ(CardOf(plain, family), (Lines{"2 15 1000", "1.50 updates per tick (5 total)", "1.23% of tick budget",
                                            "Click to show the genera of family 2"}));

    // A classifier whose agents died during the capture says so after its
    // figures, before what a click shows.
    plain.agentsDied = 31;
    ProfileReport churning;
    churning.classifiers.push_back(plain);
    const TreemapModel model = BuildTreemap(churning, true);
    const TurnoverCardNotes notes(churning);
    const Lines lines = TreemapCardLines(*model.items.front(), {}, family, notes);
    Lines expected =
        notes.With({"2 15 1000", "1.50 updates per tick (5 total)", "1.23% of tick budget"}, plain.classifier);
    ASSERT_GT(expected.size(), 3u);
    EXPECT_NE(expected[3].find("31 of its agents died"), std::string::npos) << expected[3];
    expected.emplace_back("Click to show the genera of family 2");
    EXPECT_EQ(lines, expected);
}

TEST(TreemapLayout, OneRowCoversTheAreaInsideTheMargin)
{
    ProfileReport report;
    report.classifiers.push_back(Row(2, 15, 1000, 0.1));
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 400, 300, 6);
    const TreemapRect inside{6, 6, 388, 288};
    EXPECT_EQ(model.root.rect, inside);
    EXPECT_EQ(model.root.children[0].rect, inside);
    EXPECT_EQ(model.root.children[0].children[0].rect, inside);
    EXPECT_EQ(model.items[0]->rect, inside);
}

TEST(TreemapLayout, FamiliesAreSortedByTotalAndItemsKeepTheirOrder)
{
    // Family 1 has a quarter of the time, family 2 three quarters.
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 0.1));
    report.classifiers.push_back(Row(2, 1, 1, 0.1));
    report.classifiers.push_back(Row(2, 1, 2, 0.2));
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 412, 112, 6);  // 400 x 100 inside the margin

    EXPECT_EQ(model.root.children[0].key, 2);
    EXPECT_EQ(model.root.children[0].rect, (TreemapRect{6, 6, 300, 100}));
    EXPECT_EQ(model.root.children[1].rect, (TreemapRect{306, 6, 100, 100}));
    // The items are still in family order and their pointers still valid.
    EXPECT_EQ(model.items[0]->row->classifier.family, 1);
    EXPECT_EQ(model.items[0]->rect, (TreemapRect{306, 6, 100, 100}));
    EXPECT_EQ(model.items[1]->row->classifier.species, 1);
    EXPECT_EQ(model.items[2]->row->classifier.species, 2);
    // Inside family 2 (300 x 100), the 2:1 items split it into columns.
    EXPECT_EQ(model.items[2]->rect, (TreemapRect{6, 6, 200, 100}));
    EXPECT_EQ(model.items[1]->rect, (TreemapRect{206, 6, 100, 100}));

    EXPECT_EQ(TreemapItemAt(model, 306, 6), 0);
    EXPECT_EQ(TreemapItemAt(model, 205, 105), 2);
    EXPECT_EQ(TreemapItemAt(model, 206, 50), 1);
    EXPECT_EQ(TreemapItemAt(model, 3, 3), -1);  // in the margin
}

TEST(TreemapLayout, ItemsAreLaidOutAsSquarifyLaysOutTheirRowsInReportOrder)
{
    // One genus whose report order is not the order of size, with ties, and
    // a second genus between its rows.
    const double shares[] = {0.02, 0.07, 0.02, 0.5, 0.07, 0.001, 0.02, 0.3, 0.0005, 0.07};
    ProfileReport report;
    for (std::size_t i = 0; i < std::size(shares); ++i) {
        report.classifiers.push_back(Row(1, 1, static_cast<std::int32_t>(i), shares[i]));
        report.classifiers.push_back(Row(1, 2, static_cast<std::int32_t>(i), 0.001));
    }
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 700, 500, 6);
    const TreemapNode& genus = model.root.children[0].children[0];
    ASSERT_EQ(genus.key, 1);
    ASSERT_EQ(genus.items.size(), std::size(shares));

    std::vector<TreemapRect> expected(std::size(shares));
    std::vector<SquarifyElement> elements;
    for (std::size_t i = 0; i < std::size(shares); ++i) {
        elements.push_back(SquarifyElement{shares[i], &expected[i]});
    }
    Squarify(elements, genus.rect);
    for (std::size_t i = 0; i < std::size(shares); ++i) {
        EXPECT_EQ(model.items[i]->row->classifier.species, static_cast<std::int32_t>(i));
        EXPECT_EQ(model.items[i]->rect, expected[i]) << i;
    }
}

TEST(TreemapLayout, ANewSizeReplacesEveryRectangle)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 0.1));
    report.classifiers.push_back(Row(2, 1, 1, 0.3));
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 412, 112, 6);
    ASSERT_FALSE(model.items[0]->rect.IsEmpty());
    // Too small for anything: nothing is left of the old layout.
    LayoutTreemap(model, 10, 10, 6);
    EXPECT_EQ(model.root.rect, (TreemapRect{6, 6, 0, 0}));
    EXPECT_TRUE(model.items[0]->rect.IsEmpty());
    EXPECT_TRUE(model.root.children[0].rect.IsEmpty());
    EXPECT_EQ(TreemapItemAt(model, 6, 6), -1);
}

TEST(TreemapLayout, MovingTheModelKeepsTheItemList)
{
    ProfileReport report;
    for (int i = 1; i <= 50; ++i) {
        report.classifiers.push_back(Row(i % 5 + 1, i % 3 + 1, i, 0.001 * i));
    }
    TreemapModel first = BuildTreemap(report, true);
    TreemapModel moved = std::move(first);
    LayoutTreemap(moved, 800, 600, 6);
    long long area = 0;
    for (const TreemapItem* item : moved.items) {
        area += static_cast<long long>(item->rect.width) * item->rect.height;
    }
    EXPECT_NEAR(static_cast<double>(area), 788.0 * 588.0, 788.0 * 588.0 * 0.02);
}

double CharWidths(const std::string& text)
{
    // Ten pixels a character, counting code points.
    double width = 0.0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            width += 10.0;
        }
    }
    return width;
}

// Every drawn area, as the page draws them.
std::vector<const TreemapItem*> DrawnAreas(const TreemapModel& model)
{
    std::vector<const TreemapItem*> areas;
    ForEachTreemapArea(model, [&areas](const TreemapItem& area) { areas.push_back(&area); });
    return areas;
}

// One large classifier of genus 2 7 and many that are each far under a
// pixel in the same genus, and forty genera of family 3 of a few pixels each.
ProfileReport OneLargeAndManySmall()
{
    ProfileReport report;
    report.classifiers.push_back(Row(2, 7, 1, 1.0, "Large"));
    for (std::int32_t species = 2; species < 502; ++species) {
        report.classifiers.push_back(Row(2, 7, species, 1e-5));
    }
    for (std::int32_t genus = 1; genus <= 40; ++genus) {
        report.classifiers.push_back(Row(3, genus, 1, 1e-4));
        report.classifiers.push_back(Row(3, genus, 2, 1e-4));
    }
    report.classifiers.push_back(Row(4, 1, 1, 0.2));
    return report;
}

TEST(TreemapLayout, ClassifiersTooSmallToSeeAreMergedIntoTheirGenusOrFamily)
{
    const ProfileReport report = OneLargeAndManySmall();
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 212, 112, 6, 16.0);

    const std::vector<const TreemapItem*> areas = DrawnAreas(model);
    const auto merged = [&areas](TreemapGroup group) {
        const auto at = std::find_if(areas.begin(), areas.end(), [group](const TreemapItem* area) {
            return area->IsMerged() && area->AsSmallArea()->smallGroup == group;
        });
        return at == areas.end() ? nullptr : *at;
    };
    const TreemapItem* genus = merged(TreemapGroup::Genus);
    ASSERT_NE(genus, nullptr);
    EXPECT_EQ(genus->AsSmallArea()->smallCount, 500u);
    EXPECT_NEAR(genus->share, 500 * 1e-5, 1e-12);
    EXPECT_EQ(genus->Label(), "500 small classifiers of genus 2 7");
    EXPECT_EQ(TreemapCardLines(*genus, {}, {}),
              (std::vector<std::string>{"500 small classifiers of genus 2 7", "each too small to show on its own",
                                        "0.50% of tick budget"}));

    const TreemapItem* family = merged(TreemapGroup::Family);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->AsSmallArea()->smallCount, 80u);
    EXPECT_EQ(family->Label(), "80 small classifiers of family 3");

    // The large classifiers keep their own rectangles; the merged ones have
    // none. The drawn areas hold every classifier's time and fill the page
    // inside its margin (but for rounding at the strips' ends).
    EXPECT_EQ(areas.size(), 4u);
    long long covered = 0;
    double shares = 0.0;
    for (const TreemapItem* area : areas) {
        covered += static_cast<long long>(area->rect.width) * area->rect.height;
        shares += area->share;
    }
    EXPECT_NEAR(shares, model.total, 1e-12);
    EXPECT_NEAR(static_cast<double>(covered), 200 * 100, 200);
    EXPECT_TRUE(model.items[1]->rect.IsEmpty());

    // The merged areas are what the mouse finds there.
    const TreemapRect& r = genus->rect;
    EXPECT_EQ(TreemapAreaAt(model, r.x, r.y), genus);
    EXPECT_EQ(TreemapItemAt(model, r.x, r.y), -1);

    // Without a smallest area, nothing is merged.
    LayoutTreemap(model, 212, 112, 6);
    for (const TreemapItem* area : DrawnAreas(model)) {
        EXPECT_FALSE(area->IsMerged());
    }
}

TEST(TreemapLayout, OneSmallClassifierKeepsItsOwnRectangle)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 1.0));
    report.classifiers.push_back(Row(1, 1, 2, 1e-4));
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemap(model, 112, 112, 6, 16.0);
    for (const TreemapItem* area : DrawnAreas(model)) {
        EXPECT_FALSE(area->IsMerged());
    }
    EXPECT_EQ(model.root.children[0].children[0].small.smallCount, 0u);
}

TEST(TreemapLayout, TheAreaUnderAPointIsTheOneWhoseRectangleHoldsIt)
{
    // Rows of many sizes in a few families and genera, at sizes where some
    // merge: the lookup through the tree finds what a search of every drawn
    // area finds, at every pixel.
    ProfileReport report;
    for (std::int32_t i = 0; i < 300; ++i) {
        report.classifiers.push_back(Row(1 + i % 3, 1 + i % 7, i, 1.0 / (1 + i * i % 97)));
    }
    TreemapModel model = BuildTreemap(report, true);
    for (const double minArea : {0.0, 16.0, 200.0}) {
        LayoutTreemap(model, 97, 61, 3, minArea);
        const std::vector<const TreemapItem*> areas = DrawnAreas(model);
        for (int y = 0; y < 61; ++y) {
            for (int x = 0; x < 97; ++x) {
                const auto at = std::find_if(areas.begin(), areas.end(),
                                             [x, y](const TreemapItem* area) { return area->rect.Contains(x, y); });
                ASSERT_EQ(TreemapAreaAt(model, x, y), at == areas.end() ? nullptr : *at) << x << ' ' << y;
            }
        }
    }
}

TEST(LabelFit, ShortensOneCharacterAtATimeWithAnEllipsis)
{
    struct Case {
        const char* label;
        double width;
        const char* fitted;
    };
    const Case cases[] = {
        {"Hand", 40, "Hand"},
        {"Hand", 39, "H..."},  // "Han..." is 60 wide, "Ha..." 50, "H..." 40
        {"Grendel mother", 90, "Grende..."},
        {"Grendel mother", 10, "G..."},  // never fewer than one character
        {"X", 5, "X"},                   // a single character is kept whole
        {"Ærø ferry", 60, "Ærø..."},     // cut on whole characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitLabel(c.label, c.width, CharWidths), c.fitted) << c.label << " " << c.width;
    }
}

}  // namespace

}  // namespace Orvanta
