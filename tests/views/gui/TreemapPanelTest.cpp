#include "views/TreemapPanel.h"

#include "ChartPageRender.h"
#include "views/ChartStyle.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/ChartFilter.h"
#include "views/logic/PieRanking.h"
#include "views/logic/TreemapTexts.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using chart_test::Near;
using chart_test::PixelAt;
using chart_test::Render;

const wxSize kPage(412, 112);  // 400 x 100 inside the 6-pixel margin

ClassifierStats Row(std::int32_t family, std::int32_t genus, std::int32_t species, double timePerTick,
                    std::string name = {})
{
    return ReportRows::RowOf({family, genus, species})
        .Name(std::move(name))
        .TimePerTick(timePerTick)
        .UpdatesPerTick(1.0)
        .TotalUpdates(100)
        .TimePerUpdate(timePerTick);
}

// Family 1 with a quarter of the time, family 2 with three quarters.
ProfileReport ThreeToOne()
{
    ProfileReport report;
    report.classifiers.push_back(Row(2, 15, 1000, 0.3, "Hand"));
    report.classifiers.push_back(Row(1, 1, 1, 0.1));
    return report;
}

using chart_test::MoveMouse;

class TreemapPanelTest : public testing::Test {
protected:
    // As the main frame does it for a new report.
    void Show(const ProfileReport& report) { Show(*page, report); }
    static void Show(TreemapPanel& target, const ProfileReport& report)
    {
        target.SetReport(std::make_shared<const ProfileReport>(report));
    }

    chart_test::HostFrame host;
    chart_test::ThemeGuard theme;
    TreemapPanel* page = new TreemapPanel(host.get());
};

TEST_F(TreemapPanelTest, EachRectangleHasItsClassifiersColourOfEveryPage)
{
    page->SetClientSize(kPage);
    const Classifier hand{2, 15, 1000};
    const Classifier small{1, 1, 1};
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        Show(ThreeToOne());
        ASSERT_EQ(page->Model().items.size(), 2u);
        const wxImage image = Render(*page, kPage);
        // Family 2 fills the 300-wide column at the left, family 1 the rest.
        EXPECT_TRUE(Near(PixelAt(image, 150, 80), ClassifierColourRgb(hand, dark))) << dark;
        EXPECT_TRUE(Near(PixelAt(image, 356, 80), ClassifierColourRgb(small, dark))) << dark;
        EXPECT_TRUE(Near(PixelAt(image, 2, 2), CurrentPalette()[ThemePalette::chartBackground])) << dark;
        // The family outline in the border colour runs along each family's edge.
        EXPECT_TRUE(Near(PixelAt(image, 150, 6), CurrentPalette()[ThemePalette::border], 60)) << dark;
        // Each rectangle's label and share at its top left, in black or
        // white, whichever reads on its colour: three lines on the named one
        // (name, key, share), two on the other (key, share).
        const auto inkLines = [&image](const Classifier& c, bool isDark, int x0, int x1) {
            const Rgb ink = ContrastingTextColour(ClassifierColourRgb(c, isDark));
            int lines = 0;
            bool inLine = false;
            for (int y = 8; y < 100; ++y) {
                int count = 0;
                for (int x = x0; x < x1; ++x) {
                    count += Near(PixelAt(image, x, y), ink, 60) ? 1 : 0;
                }
                lines += (count > 0 && !inLine) ? 1 : 0;
                inLine = count > 0;
            }
            return lines;
        };
        EXPECT_EQ(inkLines(hand, dark, 9, 120), 3) << dark;
        EXPECT_EQ(inkLines(small, dark, 309, 400), 2) << dark;
    }
}

TEST_F(TreemapPanelTest, ThemeChangesRecolourTheItems)
{
    page->SetClientSize(kPage);
    Show(ThreeToOne());
    SetDarkMode(true);
    page->ApplyTheme();
    EXPECT_EQ(page->Model().items[1]->colour, ClassifierColourRgb(Classifier{2, 15, 1000}, true));
    EXPECT_EQ(page->GetBackgroundColour(), wxColour(24, 24, 24));
}

TEST_F(TreemapPanelTest, EmptyStateWithoutRowsOrWithoutMeasurableTime)
{
    page->SetClientSize(kPage);
    chart_test::ExpectNoDataState(Render(*page, wxSize(400, 300)));
    Show(ProfileReport{});
    chart_test::ExpectNoDataState(Render(*page, wxSize(400, 300)));
    ProfileReport idle;
    idle.classifiers.push_back(Row(1, 1, 1, 0.0));
    Show(idle);
    EXPECT_TRUE(page->HasData());
    chart_test::ExpectNoDataState(Render(*page, wxSize(400, 300)));
}

TEST_F(TreemapPanelTest, SizeChangesLayTheTreeOutAgain)
{
    page->SetClientSize(kPage);
    Show(ThreeToOne());
    EXPECT_EQ(page->Model().items[1]->rect, (TreemapRect{6, 6, 300, 100}));
    page->SetClientSize(wxSize(112, 412));
    wxSizeEvent size(wxSize(112, 412));
    size.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(page->Model().items[1]->rect, (TreemapRect{6, 6, 100, 300}));
}

TEST_F(TreemapPanelTest, ACardFollowsTheRectangleUnderTheMouse)
{
    host.get()->Show();
    page->SetClientSize(kPage);
    Show(ThreeToOne());

    MoveMouse(*page, wxPoint(100, 50));
    EXPECT_EQ(page->HoveredItem(), 1);
    ASSERT_FALSE(page->CardLines().empty());
    EXPECT_EQ(page->CardLines().front(), KeyAndNameLabel(ThreeToOne().classifiers[0]));
    EXPECT_EQ(page->CardLines().back(), "Click to show the genera of family 2");

    MoveMouse(*page, wxPoint(350, 50));  // the next rectangle: its card
    EXPECT_EQ(page->HoveredItem(), 0);
    ASSERT_FALSE(page->CardLines().empty());
    EXPECT_EQ(page->CardLines().front(), "1 1 1");

    MoveMouse(*page, wxPoint(2, 2));  // the margin: no item, no card
    EXPECT_EQ(page->HoveredItem(), -1);
    EXPECT_TRUE(page->CardLines().empty());

    MoveMouse(*page, wxPoint(100, 50));
    ASSERT_FALSE(page->CardLines().empty());
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    page->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(page->HoveredItem(), -1);
    EXPECT_TRUE(page->CardLines().empty());
}

TEST_F(TreemapPanelTest, TheMouseRepaintsFromTheDrawnPageWhichOnlyAChangeDrawsAgain)
{
    host.get()->Show();
    page->SetClientSize(kPage);
    Show(ThreeToOne());
    // Until the window has been painted and the toolkit is done with it.
    const auto paint = [this] {
        page->Refresh();
        const int before = page->Paints();
        const wxLongLong end = wxGetLocalTimeMillis() + 5000;
        while ((page->Paints() == before || wxTheApp->Pending()) && wxGetLocalTimeMillis() < end) {
            wxYield();
            page->Update();
            wxMilliSleep(5);
        }
    };
    paint();
    ASSERT_GT(page->Paints(), 0);
    EXPECT_EQ(page->FullDraws(), 1);

    // Moving over the rectangles and out repaints the window, never the page.
    for (const wxPoint at : {wxPoint(100, 50), wxPoint(350, 50), wxPoint(2, 2), wxPoint(100, 50)}) {
        MoveMouse(*page, at);
        wxYield();
    }
    paint();
    EXPECT_EQ(page->FullDraws(), 1);

    // What the page shows changes: it is drawn again, once.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"theme", [this] { page->ApplyTheme(); }},
        {"size", [this] { page->SetClientSize(wxSize(300, 200)); }},
        {"report", [this] { Show(ThreeToOne()); }},
    };
    int draws = 1;
    for (const auto& c : changes) {
        c.change();
        paint();
        paint();
        EXPECT_EQ(page->FullDraws(), ++draws) << c.name;
    }
    EXPECT_EQ(page->HoveredArea(), nullptr);
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

TEST_F(TreemapPanelTest, ATreeBuiltAtItsFirstShowLooksAsOneBuiltAtOnce)
{
    // A family of many rows, so that every colour, label and rectangle counts.
    ProfileReport many = ThreeToOne();
    for (int i = 0; i < 40; ++i) {
        many.classifiers.push_back(Row(1 + i % 3, 1 + i % 4, 10 + i, 0.001 * (i % 7 + 1), i % 2 ? "Norn" : ""));
    }
    const struct {
        const char* name;
        bool darkAtReport;
        bool darkAtShow;
        bool replaced;  // another report came first, never shown
    } cases[] = {
        {"light", false, false, false},
        {"dark", true, true, false},
        {"theme changed before the first show", false, true, false},
        {"report replaced before the first show", true, false, true},
    };
    for (const auto& c : cases) {
        SetDarkMode(c.darkAtReport);
        TreemapPanel* eager = new TreemapPanel(host.get());
        TreemapPanel* lazy = new TreemapPanel(host.get());
        for (TreemapPanel* target : {eager, lazy}) {
            target->SetClientSize(kPage);
            target->ApplyTheme();
            if (c.replaced) {
                Show(*target, ThreeToOne());
            }
            Show(*target, many);
        }
        EXPECT_TRUE(lazy->BuildPending()) << c.name;
        ASSERT_EQ(eager->Model().items.size(), many.classifiers.size()) << c.name;

        SetDarkMode(c.darkAtShow);
        eager->ApplyTheme();
        lazy->ApplyTheme();
        EXPECT_TRUE(lazy->BuildPending()) << c.name;
        const wxImage first = Render(*lazy, kPage);
        EXPECT_FALSE(lazy->BuildPending()) << c.name;
        EXPECT_TRUE(SameImage(first, Render(*eager, kPage))) << c.name;
        ASSERT_EQ(lazy->Model().items.size(), eager->Model().items.size()) << c.name;
        for (std::size_t i = 0; i < lazy->Model().items.size(); ++i) {
            const TreemapItem& a = *lazy->Model().items[i];
            const TreemapItem& b = *eager->Model().items[i];
            EXPECT_EQ(a.rect, b.rect) << c.name << " " << i;
            EXPECT_EQ(a.colour, b.colour) << c.name << " " << i;
            EXPECT_EQ(TreemapCardLines(a, {}, {}), TreemapCardLines(b, {}, {})) << c.name << " " << i;
        }
        eager->Destroy();
        lazy->Destroy();
    }
}

TEST_F(TreemapPanelTest, TheMouseFindsItemsBeforeTheFirstPaintAndANewReportClosesTheCard)
{
    host.get()->Show();
    page->SetClientSize(kPage);
    Show(ThreeToOne());
    ASSERT_TRUE(page->BuildPending());
    MoveMouse(*page, wxPoint(100, 50));
    EXPECT_EQ(page->HoveredItem(), 1);
    EXPECT_FALSE(page->CardLines().empty());

    ProfileReport other;
    other.classifiers.push_back(Row(7, 7, 7, 0.5, "Ettin"));
    Show(other);
    EXPECT_TRUE(page->CardLines().empty());
    EXPECT_EQ(page->HoveredItem(), -1);
    ASSERT_EQ(page->Model().items.size(), 1u);
    EXPECT_EQ(page->Model().items[0]->Label(), "Ettin");
    EXPECT_EQ(page->Model().items[0]->rect, (TreemapRect{6, 6, 400, 100}));
    wxTheApp->ProcessIdle();
}

void Click(wxWindow& page, const wxPoint& at)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(at);
    down.SetEventObject(&page);
    page.GetEventHandler()->ProcessEvent(down);
}

void PressKey(wxWindow& page, int key)
{
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetEventObject(&page);
    page.GetEventHandler()->ProcessEvent(press);
}

TEST_F(TreemapPanelTest, AClickZoomsInAndTheWayBackOrAKeyGoesBack)
{
    host.get()->Show();
    page->SetClientSize(wxSize(412, 212));
    ProfileReport report = ThreeToOne();
    report.classifiers.push_back(Row(2, 16, 1, 0.2, "Norn"));
    Show(report);
    using Level = TreemapZoom::Level;

    // Family 2 takes the left of the page: a click there shows its genera,
    // with the way back above them; the card says what a click shows.
    MoveMouse(*page, wxPoint(60, 100));
    EXPECT_EQ(page->CardLines().back(), "Click to show the genera of family 2");
    Click(*page, wxPoint(60, 100));
    EXPECT_EQ(page->Zoom(), (TreemapZoom{Level::Family, 2, 0}));
    const TreemapNode& family = *FindTreemapNode(page->Model().root, 2);
    EXPECT_EQ(family.rect.y, DipScale(6, page) + DipScale(26, page));
    EXPECT_EQ(family.rect.width, 400);
    EXPECT_TRUE(FindTreemapNode(page->Model().root, 1)->rect.IsEmpty());
    Render(*page, wxSize(412, 212));
    ASSERT_EQ(page->Crumbs().size(), 2u);

    // A click on a genus shows its classifiers; Backspace and Esc go back one
    // level each, and a key on the whole page leaves it as it is.
    const TreemapRect genus = FindTreemapNode(family, 15)->rect;
    Click(*page, wxPoint(genus.x + genus.width / 2, genus.y + genus.height / 2));
    EXPECT_EQ(page->Zoom(), (TreemapZoom{Level::Genus, 2, 15}));
    PressKey(*page, WXK_BACK);
    EXPECT_EQ(page->Zoom(), (TreemapZoom{Level::Family, 2, 0}));
    PressKey(*page, WXK_ESCAPE);
    EXPECT_EQ(page->Zoom(), TreemapZoom{});
    PressKey(*page, WXK_ESCAPE);
    EXPECT_EQ(page->Zoom(), TreemapZoom{});

    // The first step of the way back leads to every family.
    Click(*page, wxPoint(60, 100));
    Render(*page, wxSize(412, 212));
    const TreemapCrumb& all = page->Crumbs().front();
    const int crumbY = DipScale(6, page) + DipScale(13, page);
    Click(*page, wxPoint(static_cast<int>(all.x + all.width / 2), crumbY));
    EXPECT_EQ(page->Zoom(), TreemapZoom{});

    // A new report keeps the zoom where it has the family, else shows all.
    Click(*page, wxPoint(60, 100));
    Show(report);
    EXPECT_EQ(page->Zoom(), (TreemapZoom{Level::Family, 2, 0}));
    ProfileReport other;
    other.classifiers.push_back(Row(7, 7, 7, 0.5, "Ettin"));
    Show(other);
    ASSERT_EQ(page->Model().items.size(), 1u);
    EXPECT_EQ(page->Zoom(), TreemapZoom{});
    EXPECT_EQ(page->Model().items[0]->rect, (TreemapRect{6, 6, 400, 200}));
}

TEST_F(TreemapPanelTest, ThePageZoomedInAndBackLooksAsBefore)
{
    host.get()->Show();
    const wxSize size(612, 312);
    page->SetClientSize(size);
    ProfileReport many = ThreeToOne();
    for (int i = 0; i < 40; ++i) {
        many.classifiers.push_back(Row(1 + i % 3, 1 + i % 4, 10 + i, 0.001 * (i % 7 + 1), i % 2 ? "Norn" : ""));
    }
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        Show(many);
        const wxImage before = Render(*page, size);
        page->ZoomTo(TreemapZoom{TreemapZoom::Level::Family, 2, 0});
        const wxImage zoomed = Render(*page, size);
        EXPECT_FALSE(SameImage(before, zoomed)) << dark;
        page->ZoomTo(TreemapZoom{});
        EXPECT_TRUE(SameImage(before, Render(*page, size))) << dark;
    }
}

void RightClick(wxWindow& page, const wxPoint& at)
{
    wxMouseEvent down(wxEVT_RIGHT_DOWN);
    down.SetPosition(at);
    down.SetEventObject(&page);
    page.GetEventHandler()->ProcessEvent(down);
}

// The middle of a rectangle of the chart, in the window below the part note.
wxPoint InWindow(const TreemapRect& r, int noteHeight)
{
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2 + noteHeight);
}

TEST_F(TreemapPanelTest, AFilteredPageDrawsTheNoteAboveAndTheMouseFindsTheTilesBelowIt)
{
    host.get()->Show();
    const wxSize size(412, 236);
    page->SetClientSize(size);
    ProfileReport whole = ThreeToOne();
    whole.classifiers.push_back(Row(2, 16, 1, 0.2, "Norn"));
    whole.classifiers.push_back(Row(2, 16, 2, 0.1, "Grendel"));
    const auto report = std::make_shared<const ProfileReport>(whole);
    std::vector<Classifier> chosen;
    std::vector<Classifier> menus;
    page->SetItemActions([&](const Classifier& c) { chosen.push_back(c); },
                         [&](const Classifier& c, const wxPoint&) { menus.push_back(c); });
    std::vector<std::string> told;
    page->SetZoomLostListener([&](const std::string& text) { told.push_back(text); });

    // As the frame shows the part of family 2: the tree lies below the note's
    // line, which the picture shows in the panel's colour.
    ChartPartCache parts;
    const ChartPart& family2 = parts.Of(report, {"", 2});
    page->SetReport(family2.report);
    page->SetPartNote(family2.note);
    const int note = DipScale(24, page);
    const int pad = DipScale(6, page);
    EXPECT_EQ(page->Model().root.rect, (TreemapRect{pad, pad, size.x - 2 * pad, size.y - note - 2 * pad}));
    ASSERT_EQ(page->Model().items.size(), 3u);
    // Drawn as the window draws it, with the note.
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        ASSERT_TRUE(gc);
        page->DrawPage(*gc, size);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(Near(PixelAt(image, size.x - 4, note / 2), CurrentPalette()[ThemePalette::panelBackground]));
    const TreemapItem& hand = *page->Model().items[0];
    EXPECT_TRUE(Near(PixelAt(image, InWindow(hand.rect, note).x, InWindow(hand.rect, note).y), hand.colour));

    // The mouse and a click below the line find the tile under them (taken
    // by the bottom of the chart, which a point not moved by the note's
    // height would miss): a click on the page zooms into the family, and
    // only where a click zooms nowhere does it choose the classifier; a right
    // click opens a classifier's menu at any level.
    const auto lowest = [this] {
        const TreemapItem* found = nullptr;
        for (const TreemapItem* item : page->Model().items) {
            if (!item->rect.IsEmpty() &&
                (found == nullptr || item->rect.y + item->rect.height > found->rect.y + found->rect.height)) {
                found = item;
            }
        }
        return found;
    };
    const auto byBottom = [note](const TreemapItem& item) {
        return wxPoint(item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height - 3 + note);
    };
    const TreemapItem* low = lowest();
    MoveMouse(*page, byBottom(*low));
    EXPECT_EQ(page->HoveredArea(), low);
    RightClick(*page, byBottom(*low));
    EXPECT_EQ(menus, std::vector<Classifier>{low->row->classifier});
    Click(*page, byBottom(*low));
    EXPECT_EQ(page->Zoom(), (TreemapZoom{TreemapZoom::Level::Family, 2, 0}));
    low = lowest();
    const Classifier inGenus = low->row->classifier;
    Click(*page, byBottom(*low));
    EXPECT_EQ(page->Zoom(), (TreemapZoom{TreemapZoom::Level::Genus, 2, inGenus.genus}));
    EXPECT_TRUE(chosen.empty());
    low = lowest();
    Click(*page, byBottom(*low));
    EXPECT_EQ(chosen, std::vector<Classifier>{low->row->classifier});
    EXPECT_EQ(page->Zoom(), (TreemapZoom{TreemapZoom::Level::Genus, 2, inGenus.genus}));

    // The same rows again keep the tree; a filter without the zoomed family
    // shows every family and says so, and clearing it doesn't zoom back.
    const TreemapItem* before = page->Model().items[0];
    page->SetReport(parts.Of(report, {"", 2}).report);
    EXPECT_FALSE(page->BuildPending());
    EXPECT_EQ(page->Model().items[0], before);
    const ChartPart& family1 = parts.Of(report, {"", 1});
    page->SetReport(family1.report);
    page->SetPartNote(family1.note);
    page->Model();
    EXPECT_EQ(page->Zoom(), TreemapZoom{});
    EXPECT_EQ(told, std::vector<std::string>{"Family 2 isn't among the classifiers shown: back to all families."});
    page->SetReport(parts.Of(report, {}).report);
    page->SetPartNote({});
    EXPECT_EQ(page->Zoom(), TreemapZoom{});
    EXPECT_EQ(page->Model().root.rect, (TreemapRect{pad, pad, size.x - 2 * pad, size.y - 2 * pad}));
}

}  // namespace

}  // namespace Orvanta
