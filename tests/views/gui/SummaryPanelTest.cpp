#include "views/ChartStyle.h"
#include "views/ChartPage.h"
#include "views/HoverCardPopup.h"
#include "views/SummaryPanel.h"
#include "views/logic/HelpPage.h"
#include "views/logic/SummaryVerdict.h"
#include "views/logic/SummaryTexts.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

// A parent that counts its relayouts.
class CountingPanel : public wxPanel {
public:
    explicit CountingPanel(wxWindow* parent) : wxPanel(parent) {}
    bool Layout() override
    {
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

ProfileReport MakeReport(double pace, double agentTime)
{
    ProfileReport report;
    report.profileTicks = 400;
    report.averagePace = pace;
    report.totalAgentTime = agentTime;
    report.source = "Albia";
    report.classifiers.push_back(
        ReportRows::RowOf({2, 15, 1000}).TotalUpdates(800).UpdatesPerTick(2.0).TimePerTick(agentTime));
    return report;
}

class SummaryPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDarkMode(false);
        frame = new wxFrame(nullptr, wxID_ANY, "summary");
        parent = new CountingPanel(frame);
        panel = new SummaryPanel(parent);
    }
    void TearDown() override
    {
        delete frame;
        SetDarkMode(false);
    }

    // Renders the panel into a bitmap of the given size and returns its pixels.
    wxImage RenderImage(int width, int height)
    {
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            panel->Render(*gc, wxSize(width, height));
        }
        return bitmap.ConvertToImage();
    }

    static Rgb Pixel(const wxImage& image, double x, double y)
    {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        return Rgb{image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py)};
    }

    void MoveMouse(double x, double y, wxEventType type = wxEVT_MOTION)
    {
        wxMouseEvent event(type);
        event.m_x = static_cast<int>(x);
        event.m_y = static_cast<int>(y);
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    CountingPanel* parent = nullptr;
    SummaryPanel* panel = nullptr;
};

TEST_F(SummaryPanelTest, SegmentColoursWhereTheGeometryPutsThem)
{
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        panel->ApplyTheme();
        const ThemePalette& palette = CurrentPalette();
        panel->SetReport(MakeReport(0.5, 0.2));
        const wxImage image = RenderImage(900, 200);

        const auto& regions = panel->HitRegions();
        // PACE, agent, other engine work, headroom, caption, marker strip, verdict.
        ASSERT_EQ(regions.size(), 7u) << dark;
        const HitRegion& agent = regions[1];
        const HitRegion& other = regions[2];
        const HitRegion& headroom = regions[3];
        EXPECT_EQ(Pixel(image, agent.x + 3, agent.y + 3), palette[ThemePalette::accent]) << dark;
        EXPECT_EQ(Pixel(image, other.x + other.width - 3, other.y + 3), palette[ThemePalette::accentWarm]) << dark;
        EXPECT_EQ(Pixel(image, headroom.x + headroom.width - 3, headroom.y + headroom.height - 3),
                  palette[ThemePalette::border])
            << dark;
        EXPECT_EQ(Pixel(image, 2, 2), palette[ThemePalette::panelBackground]) << dark;
        // The bar of 868 pixels: agent 20 %, other work 30 %, headroom 50 %.
        EXPECT_NEAR(agent.width, 868 * 0.2, 0.01);
        EXPECT_NEAR(other.width, 868 * 0.3, 0.01);

        // Some pixel of the PACE block carries the good colour.
        const HitRegion& pace = regions[0];
        bool paceColourSeen = false;
        for (int y = static_cast<int>(pace.y); y < static_cast<int>(pace.y + pace.height) && !paceColourSeen; ++y) {
            for (int x = static_cast<int>(pace.x); x < static_cast<int>(pace.x + pace.width); ++x) {
                if (Pixel(image, x, y) == palette[ThemePalette::good]) {
                    paceColourSeen = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(paceColourSeen) << dark;
    }
}

// A capture over no profiled ticks: the PACE and the totals are not numbers.
// The strip paints "N/A" in the muted colour where the PACE goes, exactly as
// that text alone paints, and no segment colour anywhere on the bar.
// The words beside PACE are painted in the theme's text colours, where the
// verdict's tooltip area says they are, in both themes.
TEST_F(SummaryPanelTest, TheVerdictIsPaintedBesidePace)
{
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        panel->ApplyTheme();
        panel->SetReport(MakeReport(1.47, 0.3));
        const wxImage image = RenderImage(1200, 200);
        const HitRegion& verdict = panel->HitRegions().back();
        ASSERT_EQ(verdict.tooltip, summaryVerdictTooltip) << dark;
        const HitRegion& pace = panel->HitRegions().front();
        EXPECT_GT(verdict.x, pace.x + pace.width) << dark << ": beside PACE";
        EXPECT_LT(verdict.y + verdict.height, panel->HitRegions()[1].y) << dark << ": above the bar";
        const Rgb text = CurrentPalette()[ThemePalette::text];
        int textPixels = 0;
        for (int y = static_cast<int>(verdict.y); y < static_cast<int>(verdict.y + verdict.height); ++y) {
            for (int x = static_cast<int>(verdict.x); x < static_cast<int>(verdict.x + verdict.width); ++x) {
                textPixels += Pixel(image, x, y) == text ? 1 : 0;
            }
        }
        EXPECT_GT(textPixels, 20) << dark;
    }
}

TEST_F(SummaryPanelTest, ZeroTickReportPaintsNotAvailable)
{
    const double nan = -std::numeric_limits<double>::quiet_NaN();
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        panel->ApplyTheme();
        const ThemePalette& palette = CurrentPalette();
        ProfileReport report = MakeReport(nan, nan);
        report.profileTicks = 0;
        report.classifiers[0].updatesPerTick = nan;
        report.classifiers[0].timePerTick = nan;
        panel->SetReport(report);
        const wxImage image = RenderImage(900, 200);

        wxBitmap expected(900, 200, 24);
        double textWidth = 0.0;
        double textHeight = 0.0;
        {
            wxMemoryDC dc(expected);
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            gc->SetBrush(wxBrush(ToColour(palette[ThemePalette::panelBackground])));
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->DrawRectangle(0, 0, 900, 200);
            gc->SetFont(ScaledUiFont(2.4).Bold(), ToColour(palette[ThemePalette::mutedText]));
            gc->GetTextExtent("N/A", &textWidth, &textHeight);
            gc->DrawText("N/A", DipScale(16, panel), DipScale(12, panel));
        }
        const wxImage reference = expected.ConvertToImage();
        ASSERT_GT(textWidth, 0.0);
        int differing = 0;
        int textPixels = 0;
        for (int y = 0; y < DipScale(12, panel) + static_cast<int>(textHeight); ++y) {
            for (int x = 0; x < DipScale(16, panel) + static_cast<int>(textWidth); ++x) {
                differing += Pixel(image, x, y) == Pixel(reference, x, y) ? 0 : 1;
                textPixels += Pixel(reference, x, y) == palette[ThemePalette::panelBackground] ? 0 : 1;
            }
        }
        EXPECT_GT(textPixels, 20) << dark;
        EXPECT_EQ(differing, 0) << dark;

        // One segment over the whole bar, in the track's colour.
        const auto& regions = panel->HitRegions();
        ASSERT_GE(regions.size(), 2u);
        const HitRegion& bar = regions[1];
        EXPECT_NEAR(bar.width, 868.0, 0.01) << dark;
        EXPECT_EQ(bar.tooltip, SummaryTexts::agentUnknownTooltip);
        for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x) {
            const Rgb pixel = Pixel(image, x, bar.y + 2);
            EXPECT_NE(pixel, palette[ThemePalette::accent]) << x;
            EXPECT_NE(pixel, palette[ThemePalette::accentWarm]) << x;
        }
    }
}

TEST_F(SummaryPanelTest, WithoutRowsOnlyTheHint)
{
    ProfileReport report = MakeReport(1.0, 0.5);
    report.classifiers.clear();
    panel->SetReport(report);
    EXPECT_FALSE(panel->HasData());
    const wxImage image = RenderImage(900, 160);
    EXPECT_TRUE(panel->HitRegions().empty());
    EXPECT_EQ(panel->MinHeight(), 0);

    // Text pixels only on the middle band; the bar's area stays background.
    const Rgb background = CurrentPalette()[ThemePalette::panelBackground];
    int textPixels = 0;
    for (int x = 0; x < 900; ++x) {
        textPixels += Pixel(image, x, 80) == background ? 0 : 1;
        EXPECT_EQ(Pixel(image, x, 20), background);
        EXPECT_EQ(Pixel(image, x, 140), background);
    }
    EXPECT_GT(textPixels, 0);
}

// The card's lines put back together: its text, with every line break a space.
std::string CardText(const HoverCardPopup& card)
{
    std::string text;
    for (const std::string& line : card.Lines()) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

std::string Spaced(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST_F(SummaryPanelTest, HoverCardOpensBesideThePointerForEachPart)
{
    frame->SetSize(wxSize(1000, 300));
    frame->Show();
    panel->SetSize(wxSize(900, 200));
    panel->SetReport(MakeReport(1.0, 0.25));
    RenderImage(900, 200);
    const auto& regions = panel->HitRegions();
    ASSERT_GE(regions.size(), 3u);
    const int offset = DipScale(14, panel);

    // The card's corner nearest the pointer is the offset away on each axis
    // (on whichever side there was room).
    const auto expectBeside = [&](double x, double y, const HitRegion& region) {
        ASSERT_TRUE(panel->HoverCardShown()) << region.tooltip;
        const HoverCardPopup& card = *panel->HoverCard();
        // Each card ends by pointing to the help window.
        const std::string text = region.tooltip + "\n" + kHelpPointerText;
        EXPECT_EQ(CardText(card), Spaced(text));
        EXPECT_EQ(card.GetLabel().utf8_string(), text);  // what screen readers announce
        const wxPoint pointer = panel->ClientToScreen(wxPoint(static_cast<int>(x), static_cast<int>(y)));
        const wxRect at = card.GetScreenRect();
        EXPECT_FALSE(at.Contains(pointer));
        EXPECT_TRUE(at.x == pointer.x + offset || at.GetRight() + 1 == pointer.x - offset)
            << at.x << " for the pointer at " << pointer.x;
        EXPECT_TRUE(at.y == pointer.y + offset || at.GetBottom() + 1 == pointer.y - offset)
            << at.y << " for the pointer at " << pointer.y;
    };

    MoveMouse(regions[1].x + 5, regions[1].y + 5, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(panel->HoveredRegion(), 1);
    expectBeside(regions[1].x + 5, regions[1].y + 5, regions[1]);
    EXPECT_EQ(panel->GetToolTip(), nullptr);        // no native tip besides the card
    MoveMouse(regions[1].x + 9, regions[1].y + 6);  // within the segment: the card comes along
    expectBeside(regions[1].x + 9, regions[1].y + 6, regions[1]);

    MoveMouse(regions[2].x + 40, regions[2].y + 5);  // the next segment
    EXPECT_EQ(panel->HoveredRegion(), 2);
    expectBeside(regions[2].x + 40, regions[2].y + 5, regions[2]);

    MoveMouse(regions[0].x + 1, regions[0].y + 1);
    expectBeside(regions[0].x + 1, regions[0].y + 1, regions[0]);
    EXPECT_EQ(CardText(*panel->HoverCard()), std::string(SummaryTexts::paceTooltip) + " " + kHelpPointerText);

    MoveMouse(890, 5);  // on nothing
    EXPECT_FALSE(panel->HoverCardShown());
    EXPECT_EQ(panel->HoveredRegion(), -1);
    MoveMouse(regions[1].x + 5, regions[1].y + 5);
    EXPECT_TRUE(panel->HoverCardShown());
}

// Whatever takes the pointer, the picture or the window's attention away
// closes the card.
TEST_F(SummaryPanelTest, HoverCardClosesWhenThePointerOrThePictureGoes)
{
    frame->Show();
    panel->SetSize(wxSize(900, 200));
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"leave", [&] { MoveMouse(-1, -1, wxEVT_LEAVE_WINDOW); }},
        {"capture lost",
         [&] {
             wxMouseCaptureLostEvent event(panel->GetId());
             event.SetEventObject(panel);
             panel->GetEventHandler()->ProcessEvent(event);
         }},
        {"deactivation",
         [&] {
             wxActivateEvent event(wxEVT_ACTIVATE, false, frame->GetId());
             event.SetEventObject(frame);
             frame->GetEventHandler()->ProcessEvent(event);
         }},
        {"theme", [&] { panel->ApplyTheme(); }},
        {"report", [&] { panel->SetReport(MakeReport(2.0, 0.25)); }},
        {"hidden", [&] { panel->Hide(); }},
    };
    for (const auto& [what, close] : closers) {
        panel->Show();
        panel->SetReport(MakeReport(1.0, 0.25));
        RenderImage(900, 200);
        const HitRegion segment = panel->HitRegions().at(1);
        MoveMouse(segment.x + 5, segment.y + 5);
        ASSERT_TRUE(panel->HoverCardShown()) << what;
        close();
        EXPECT_FALSE(panel->HoverCardShown()) << what;
        EXPECT_EQ(panel->HoveredRegion(), -1) << what;
    }
}

// The card in both themes: the panel background inside a border, text in
// the text colour.
TEST_F(SummaryPanelTest, HoverCardFollowsTheTheme)
{
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        panel->ApplyTheme();
        const ThemePalette& palette = CurrentPalette();
        panel->SetReport(MakeReport(1.0, 0.25));
        RenderImage(900, 200);
        const HitRegion segment = panel->HitRegions().at(1);
        MoveMouse(segment.x + 5, segment.y + 5);
        ASSERT_TRUE(panel->HoverCardShown());
        const HoverCardPopup& card = *panel->HoverCard();
        const wxSize size = card.GetClientSize();
        ASSERT_GT(size.x, 100);
        ASSERT_GT(size.y, 30);
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
            ASSERT_TRUE(gc);
            card.Render(*gc, size);
        }
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_EQ(Pixel(image, size.x / 2, 0), palette[ThemePalette::border]) << dark;
        EXPECT_EQ(Pixel(image, 0, size.y / 2), palette[ThemePalette::border]) << dark;
        EXPECT_EQ(Pixel(image, size.x - 1, size.y / 2), palette[ThemePalette::border]) << dark;
        EXPECT_EQ(Pixel(image, size.x / 2, size.y - 1), palette[ThemePalette::border]) << dark;
        EXPECT_EQ(Pixel(image, 3, 3), palette[ThemePalette::panelBackground]) << dark;
        int ink = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                ink += Pixel(image, x, y) == palette[ThemePalette::text] ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 30) << dark;
    }
}

TEST_F(SummaryPanelTest, MinimumHeightFollowsTheContentWithOneQueuedRelayout)
{
    ProfileReport report = MakeReport(1.0, 0.25);
    report.capturedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    panel->SetReport(report);
    wxTheApp->ProcessPendingEvents();
    parent->layouts = 0;

    RenderImage(900, 160);
    const int needed = panel->MinHeight();
    EXPECT_GE(needed, DipScale(160, panel));
    EXPECT_EQ(panel->GetMinSize().y, needed);
    // With the marker at the bar's end the capture line goes below the
    // caption; the height that needs is above the panel's 160.
    ASSERT_EQ(panel->HitRegions().size(), 6u);
    const HitRegion& caption = panel->HitRegions()[3];
    EXPECT_GT(needed, static_cast<int>(caption.y + 2 * caption.height));

    // The relayout waits for the event loop, and happens once.
    EXPECT_EQ(parent->layouts, 0);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(parent->layouts, 1);
    RenderImage(900, 160);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(parent->layouts, 1);

    // The hint leaves the last height in force.
    panel->SetReport(ProfileReport{});
    RenderImage(900, 160);
    EXPECT_EQ(panel->MinHeight(), needed);
}

TEST_F(SummaryPanelTest, ThemeSwitchRecolours)
{
    EXPECT_EQ(panel->GetBackgroundColour(), ToColour(LightPalette()[ThemePalette::panelBackground]));
    SetDarkMode(true);
    panel->ApplyTheme();
    EXPECT_EQ(panel->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::panelBackground]));
    SetDarkMode(false);
    panel->ApplyTheme();
    EXPECT_EQ(panel->GetBackgroundColour(), ToColour(LightPalette()[ThemePalette::panelBackground]));
    EXPECT_EQ(panel->GetName(), "panel");
}

}  // namespace

}  // namespace Orvanta
