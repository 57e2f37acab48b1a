/*
 * Checks how a treemap of a profile report zooms from the page into a family and then a genus, and
 * which texts its tiles and its way back show. The tests build a model from a few rows, lay it out
 * in a fixed area for a zoom, and ask what lies at a point. Each layout writes new rects into the
 * same tree, so a hit test answers for the latest one. The zoom is a value kept outside the model
 * and handed to each call.
 */
#include "views/logic/ChartFilter.h"
#include "views/logic/TreemapTexts.h"
#include "views/logic/TreemapTree.h"
#include "views/logic/TreemapZoom.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace Orvanta {

namespace {

ClassifierStats Row(std::int32_t family, std::int32_t genus, std::int32_t species, double timePerTick,
                    std::string name = {})
{
    return ReportRows::RowOf({family, genus, species}).Name(std::move(name)).TimePerTick(timePerTick);
}

// Ten pixels a character.
double CharWidths(const std::string& text)
{
    double width = 0.0;
    for (const char c : text) {
        // UTF-8 continuation bytes have 10 as their top two bits and add nothing: a two-byte "é"
        // is 10 wide, not 20.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            width += 10.0;
        }
    }
    return width;
}

// Family 2 with genera 15 (two rows) and 3, family 1 with one row.
ProfileReport TwoFamilies()
{
    // The area checks rest on these times: genus 15 has 0.5 of family 2's 0.6, and Hand has 0.3 of
    // that 0.5.
    ProfileReport report;
    report.classifiers.push_back(Row(2, 15, 2000, 0.3, "Hand"));
    report.classifiers.push_back(Row(2, 15, 1000, 0.2));
    report.classifiers.push_back(Row(2, 3, 1, 0.1));
    report.classifiers.push_back(Row(1, 1, 1, 0.2));
    return report;
}

TreemapRect Middle(const TreemapRect& r)
{
    return TreemapRect{r.x + r.width / 2, r.y + r.height / 2, 1, 1};
}

// Starts 30 pixels down, which leaves room above for a point that belongs to no tile.
const TreemapRect kArea{0, 30, 400, 200};

TEST(TreemapZoom, AClickZoomsIntoAFamilyThenAGenusAndBackGoesUpOneLevel)
{
    const ProfileReport report = TwoFamilies();
    TreemapModel model = BuildTreemap(report, true);
    LayoutTreemapIn(model, kArea, 0.0, TreemapZoom{});
    // Copies, not references: later layouts overwrite the nodes' rects, and family 1's old place
    // is needed again once family 2 fills the area.
    const TreemapRect family1 = FindTreemapNode(model.root, 1)->rect;
    const TreemapRect family2 = FindTreemapNode(model.root, 2)->rect;
    ASSERT_FALSE(family1.IsEmpty());

    // From the page, a click zooms into the family under it; the margin and
    // the strip above zoom nowhere.
    const TreemapRect at2 = Middle(family2);
    const TreemapZoom toFamily = ZoomInAt(model, TreemapZoom{}, at2.x, at2.y);
    EXPECT_EQ(toFamily, (TreemapZoom{TreemapZoom::Level::Family, 2, 0}));
    EXPECT_EQ(ZoomInAt(model, TreemapZoom{}, 5, 10), TreemapZoom{});

    // The family fills the area with its genera; the other family is gone.
    LayoutTreemapIn(model, kArea, 0.0, toFamily);
    // Used again after the next layout, so laying out must keep the nodes in place; rebuilding the
    // tree would leave this reference dangling.
    const TreemapNode& zoomed = *FindTreemapNode(model.root, 2);
    EXPECT_EQ(zoomed.rect, kArea);
    EXPECT_TRUE(FindTreemapNode(model.root, 1)->rect.IsEmpty());
    // The genera must cover 80,000 pixels; the tolerance of 400 is one row of pixels across the
    // area.
    long long genusArea = 0;
    for (const TreemapNode& genus : zoomed.children) {
        genusArea += static_cast<long long>(genus.rect.width) * genus.rect.height;
    }
    EXPECT_NEAR(static_cast<double>(genusArea), 400 * 200, 400);  // but for rounding at the strips' ends
    const TreemapRect inFamily1 = Middle(family1);
    // Family 1's former place must now hit an item of family 2, so a rect left over from the
    // layout before would show up here.
    const TreemapItem* under = TreemapAreaAt(model, inFamily1.x, inFamily1.y);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->row->classifier.family, 2);

    // From the family, a click zooms into the genus under it, which then
    // shows its classifiers; a click there zooms no further.
    const TreemapRect at15 = Middle(FindTreemapNode(zoomed, 15)->rect);
    const TreemapZoom toGenus = ZoomInAt(model, toFamily, at15.x, at15.y);
    EXPECT_EQ(toGenus, (TreemapZoom{TreemapZoom::Level::Genus, 2, 15}));
    LayoutTreemapIn(model, kArea, 0.0, toGenus);
    EXPECT_EQ(FindTreemapNode(zoomed, 15)->rect, kArea);
    EXPECT_TRUE(FindTreemapNode(zoomed, 3)->rect.IsEmpty());
    EXPECT_EQ(model.items[2]->Label(), "Hand");
    // Hand's 0.3 of the genus's 0.5 makes 48,000 of the 80,000 pixels.
    EXPECT_EQ(model.items[2]->rect.width * model.items[2]->rect.height, 400 * 200 * 3 / 5);
    EXPECT_EQ(ZoomInAt(model, toGenus, 200, 100), toGenus);

    // Back goes one level up at a time, and stops at the page.
    EXPECT_EQ(ZoomOut(toGenus), toFamily);
    EXPECT_EQ(ZoomOut(toFamily), TreemapZoom{});
    EXPECT_EQ(ZoomOut(TreemapZoom{}), TreemapZoom{});
}

TEST(TreemapZoom, AZoomTheReportLacksFallsBackToTheLevelAbove)
{
    const TreemapModel model = BuildTreemap(TwoFamilies(), true);
    // Levels are checked from the top: a missing genus 99 still leaves family 2, while a missing
    // family 9 leads back to the page, even though another family has a genus 3.
    const struct {
        TreemapZoom asked;
        TreemapZoom shown;
    } cases[] = {
        {{TreemapZoom::Level::Genus, 2, 3}, {TreemapZoom::Level::Genus, 2, 3}},
        {{TreemapZoom::Level::Genus, 2, 99}, {TreemapZoom::Level::Family, 2, 0}},
        {{TreemapZoom::Level::Genus, 9, 3}, {}},
        {{TreemapZoom::Level::Family, 1, 0}, {TreemapZoom::Level::Family, 1, 0}},
        {{TreemapZoom::Level::Family, 9, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomInModel(model, c.asked), c.shown) << c.asked.family << ' ' << c.asked.genus;
    }
    // Laid out as the level shown.
    TreemapModel laidOut = BuildTreemap(TwoFamilies(), true);
    // The zoom goes in unresolved: the layout falls back by itself, so a caller may pass one that
    // the report doesn't have.
    LayoutTreemapIn(laidOut, kArea, 0.0, TreemapZoom{TreemapZoom::Level::Genus, 2, 99});
    EXPECT_EQ(FindTreemapNode(laidOut.root, 2)->rect, kArea);
    EXPECT_FALSE(FindTreemapNode(*FindTreemapNode(laidOut.root, 2), 3)->rect.IsEmpty());
}

TEST(TreemapZoom, TheWayBackNamesEveryLevelAndLeadsFromAllButTheLast)
{
    EXPECT_TRUE(TreemapCrumbs(TreemapZoom{}, 8, 20, CharWidths).empty());
    const std::vector<TreemapCrumb> crumbs =
        TreemapCrumbs(TreemapZoom{TreemapZoom::Level::Genus, 2, 15}, 8, 20, CharWidths);
    ASSERT_EQ(crumbs.size(), 3u);
    EXPECT_EQ(crumbs[0].text, "All families");
    EXPECT_EQ(crumbs[1].text, "Family 2");
    EXPECT_EQ(crumbs[2].text, "Genus 15");
    EXPECT_EQ(crumbs[0].x, 8);
    // "All families" has 12 characters, so it is 120 wide.
    EXPECT_EQ(crumbs[1].x, 8 + 120 + 20);
    EXPECT_EQ(crumbs[2].x, 148 + 80 + 20);
    EXPECT_EQ(crumbs[0].target, TreemapZoom{});
    EXPECT_EQ(crumbs[1].target, (TreemapZoom{TreemapZoom::Level::Family, 2, 0}));
    EXPECT_TRUE(crumbs[2].current);
    // The first crumb covers 8 to 128, and the gap up to 148 hits nothing. 250 lies on the last
    // crumb, which starts at 248, but gives -1 because that level is already shown.
    const struct {
        double x;
        int crumb;
    } clicks[] = {{7, -1}, {8, 0}, {127, 0}, {130, -1}, {150, 1}, {250, -1}, {400, -1}};
    for (const auto& c : clicks) {
        EXPECT_EQ(TreemapCrumbAt(crumbs, c.x), c.crumb) << c.x;
    }
}

TEST(TreemapTile, ShowsTheLabelThenTheShareAndTheKeyAsRoomAllows)
{
    ProfileReport report;
    // The share isn't taken of the report's total: 0.0123 reads as 1.23%, though the four rows add
    // up to about 0.16.
    report.classifiers.push_back(Row(2, 15, 1000, 0.0123, "Hand"));
    report.classifiers.push_back(Row(2, 16, 1, 0.0123, "Grendel mother"));
    report.classifiers.push_back(Row(2, 17, 1, 0.0123));
    report.classifiers.push_back(Row(2, 18, 1, 0.123, "Ettin"));
    const TreemapModel model = BuildTreemap(report, true);
    const TreemapItem& hand = *model.items[0];
    const TreemapItem& grendel = *model.items[1];
    const TreemapItem& unnamed = *model.items[2];
    const TreemapItem& ettin = *model.items[3];
    using Lines = std::vector<std::string>;
    // Text needs 2 pixels plus 14 a line, so a height of 30 takes two lines and 29 one. Where
    // three don't fit, the key gives way to the share. Widths keep a margin: "12.30%" is 60 wide
    // and doesn't fit in 61.
    const struct {
        const TreemapItem& item;
        double width;
        double height;
        Lines lines;
    } cases[] = {
        {hand, 200, 50, {"Hand", "2 15 1000", "1.23%"}},
        {hand, 200, 43, {"Hand", "1.23%"}},  // three lines need 2 + 3 x 14
        {hand, 200, 30, {"Hand", "1.23%"}},
        {hand, 200, 29, {"Hand"}},
        {hand, 200, 18, {}},                // no higher than the least height
        {hand, 60, 50, {}},                 // no wider than the least width
        {hand, 70, 50, {"Hand", "1.23%"}},  // the key is shown whole or not at all
        {ettin, 61, 50, {"Ettin"}},         // and so is the share ("12.30%")
        {grendel, 100, 50, {"Grende...", "2 16 1", "1.23%"}},
        {unnamed, 200, 50, {"2 17 1", "1.23%"}},  // the key only once
    };
    const TreemapTileMetrics metrics;
    for (const auto& c : cases) {
        EXPECT_EQ(TreemapTileLines(c.item, c.width, c.height, metrics, CharWidths), c.lines)
            << c.item.Label() << ' ' << c.width << 'x' << c.height;
    }
}

TEST(TreemapZoom, AReportWithoutTheZoomedFamilyOrGenusShowsTheLevelAboveAndSaysSo)
{
    // The report the table's filters leave: family 1 only, or family 2 with
    // genus 3 only.
    const std::shared_ptr<const ProfileReport> report = std::make_shared<const ProfileReport>(TwoFamilies());
    const ChartPart family1 = ChartPartOf(report, {"", 1});
    const ChartPart genus3 = ChartPartOf(report, {"2 3 1", std::nullopt});
    const TreemapZoom family2{TreemapZoom::Level::Family, 2, 0};
    const TreemapZoom genus15{TreemapZoom::Level::Genus, 2, 15};
    struct Case {
        // The last case binds a temporary report to this reference. Brace initialization of an
        // aggregate keeps it alive as long as the array; with a constructor it would be gone
        // before the loop.
        const ProfileReport& report;
        TreemapZoom wanted;
        TreemapZoom held;
        const char* text;
    };
    const Case cases[] = {
        {*family1.report, family2, {}, "Family 2 isn't among the classifiers shown: back to all families."},
        {*family1.report, genus15, {}, "Family 2 isn't among the classifiers shown: back to all families."},
        {*genus3.report, genus15, family2, "Genus 2 15 isn't among the classifiers shown: back to family 2."},
        {*genus3.report, family2, family2, ""},
        {*report, genus15, genus15, ""},
        {ProfileReport(), family2, {}, "Family 2 isn't among the classifiers shown: back to all families."},
    };
    for (const Case& c : cases) {
        const TreemapModel model = BuildTreemap(c.report, !c.report.classifiers.empty());
        const TreemapZoom held = ZoomInModel(model, c.wanted);
        EXPECT_EQ(held, c.held) << c.text;
        // The text depends on the two zooms alone: equal ones give none, and a wanted genus that
        // falls back to the page names the lost family, not the genus.
        EXPECT_EQ(TreemapZoomLostText(c.wanted, held), c.text);
    }
}

}  // namespace

}  // namespace Orvanta
