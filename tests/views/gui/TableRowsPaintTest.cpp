// The table's rows as our own code paints them must be the toolkit's list's
// pixels exactly: each text measured and drawn as the DC does it alone, and
// whole rows (selection, focus, alignment, ellipses, both themes) as the
// list paints them itself.

#include "tests/views/gui/ChartPageRender.h"
#include "tests/views/gui/OwnDisplay.h"
#include "tests/views/gui/ScreenshotSupport.h"
#include "views/ChartStyle.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#if defined(__WXGTK__)
#include "views/gtk/PangoLineSet.h"
#endif

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

#if defined(__WXGTK__)

namespace {

struct SampleText {
    const char* utf8;
    bool held;  // whether the shared layout can hold it as a line of its own
};

// Texts as names and figures come: plain, empty, neutral figures (also right
// after right-to-left ones, whose direction must not carry over), other
// scripts with font fallback, combining marks, direction overrides, and the
// ones that can't share a layout.
const std::vector<SampleText>& SampleTexts()
{
    static const std::vector<SampleText> texts = {
        {"Norn", true},
        {"", true},
        {"12,345.678", true},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", false},  // Hebrew
        {"-1.5 %", true},
        {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", false},  // Arabic
        {"-- 12345 --", true},
        {"Ettin\xE2\x80\x99s egg \xE2\x82\xAC", true},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE5\x90\x8D\xE5\x89\x8D", true},  // Japanese
        {"bug \xF0\x9F\x90\x9E", true},
        {"e\xCC\x81 combining", true},
        {"bidi \xE2\x80\xAE"
         "override\xE2\x80\xAC",
         false},
        {"  spaced  ", true},
        {"\xCC\x81 after nothing", false},                            // starts with a combining mark
        {"\xE1\xA0\xAE\xE1\xA0\xA3\xE1\xA0\xA9\xE1\xA0\xAD", false},  // Mongolian, joined
        {"tab\there", false},
        {"carriage\rreturn", false},
        {"line\xE2\x80\xA8separator", false},
        {"A rather long name of an agent that the game gave it, far wider than any column of the table", true},
        {"Grendel\xE2\x80\x99s \xC4\x89"
         "apelo \xE2\x80\x94 a long name with \xC3\xBC"
         "mlauts, \xE2\x80\x98quotes\xE2\x80\x99 and "
         "e\xCC\x81 marks, cut short behind its dots",
         true},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "
         "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D "
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D and a long right-to-left name",
         false},
    };
    return texts;
}

std::vector<wxString> Texts()
{
    std::vector<wxString> texts;
    for (const SampleText& sample : SampleTexts()) {
        texts.push_back(wxString::FromUTF8(sample.utf8));
    }
    return texts;
}

wxImage DrawOnBitmap(const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(900, 40, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

}  // namespace

TEST(PangoLineSet, HoldsMeasuresAndDrawsEachTextAsTheDcDoesAlone)
{
    const std::vector<wxString> texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(SampleTexts()[i].utf8);
        wxSize measured;
        const wxImage byDc = DrawOnBitmap([&](wxDC& dc) {
            dc.GetTextExtent(texts[i], &measured.x, &measured.y);
            dc.SetTextForeground(wxColour(20, 90, 160));
            dc.DrawText(texts[i], 3, 5);
        });
        bool held = false;
        wxSize extent;
        const wxImage bySet = DrawOnBitmap([&](wxDC& dc) {
            // Laid out among all the others, as a column's texts are.
            const PangoLineSet set(dc, texts);
            held = set.Holds(i);
            if (held) {
                extent = set.Extent(i);
                set.Draw(i, 3, 5, wxColour(20, 90, 160), wxRect(0, 0, 900, 40));
            }
        });
        EXPECT_EQ(held, SampleTexts()[i].held);
        if (held) {
            EXPECT_EQ(extent, measured);
            EXPECT_EQ(chart_test::DifferingPixels(byDc, bySet), 0);
        }
    }
}

TEST(PangoLineSet, MeasuresSingleCharactersAsTheDcDoesAlone)
{
    // A text too wide for its cell loses characters from its end, each
    // measured alone: one set measures them all.
    for (const wxString& text : Texts()) {
        std::vector<wxString> characters;
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
            characters.emplace_back(1, *it);
        }
        DrawOnBitmap([&](wxDC& dc) {
            const PangoLineSet set(dc, characters);
            for (std::size_t i = 0; i < characters.size(); ++i) {
                if (set.Holds(i)) {
                    wxSize measured;
                    dc.GetTextExtent(characters[i], &measured.x, &measured.y);
                    EXPECT_EQ(set.Extent(i), measured) << "U+" << std::hex << characters[i][0].GetValue();
                }
            }
        });
    }
}

TEST(PangoLineSet, ClipsToTheRectangleGiven)
{
    const std::vector<wxString> texts{"Norn egg"};
    const wxImage byDc = DrawOnBitmap([&](wxDC& dc) {
        wxDCClipper clipper(dc, wxRect(10, 0, 20, 40));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(texts[0], 3, 5);
    });
    const wxImage bySet = DrawOnBitmap([&](wxDC& dc) {
        const PangoLineSet set(dc, texts);
        ASSERT_TRUE(set.Holds(0));
        set.Draw(0, 3, 5, *wxBLACK, wxRect(10, 0, 20, 40));
    });
    EXPECT_EQ(chart_test::DifferingPixels(byDc, bySet), 0);
}

namespace {

ProfileReport SampleReport()
{
    ProfileReport report;
    report.totalAgentTime = 1.0;
    std::int32_t species = 1;
    double time = 0.5;
    for (const SampleText& sample : SampleTexts()) {
        ClassifierStats row;
        row.classifier = {2, 13, species++};
        row.name = sample.utf8;
        // Shown in this order (the table sorts by time, the largest first).
        row.timePerTick = time;
        time *= 0.8;
        row.timePerUpdate = time / 7;
        row.updatesPerTick = 3.25;
        row.worldCount = species % 3 == 0 ? std::optional<std::int32_t>() : species * 11;
        row.totalUpdates = species * 1234;
        report.classifiers.push_back(row);
    }
    return report;
}

wxImage GrabRows(wxWindow& rows, const std::string& path)
{
    rows.Refresh();
    rows.Update();
    screenshot::Settle();
    if (!screenshot::Grab(rows, path)) {
        return wxImage();
    }
    wxImage image(path, wxBITMAP_TYPE_PNG);
    wxRemoveFile(path);
    return image;
}

}  // namespace

TEST(TableRowsPaint, RowsAreTheToolkitListsPixels)
{
    // The picture is taken from the X server: nothing else may lie on top.
    if (Orvanta::Test::RunCurrentTestOnOwnDisplay()) {
        return;
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    // A name of its own for the pictures (the empty file that reserves it is
    // not needed).
    const wxString reserved = wxFileName::CreateTempFileName("orvanta-rows");
    wxRemoveFile(reserved);
    const std::string path = reserved.ToStdString() + ".png";
    struct Case {
        const char* name;
        bool dark;
        std::vector<long> selected;
        long focused;
        bool listFocus;
        wxSize size;
        wxPoint scroll;  // in pixels
    };
    const wxSize wide(1100, 560);
    const chart_test::ThemeGuard theme;
    const std::vector<Case> cases = {
        {"light, nothing selected", false, {}, -1, false, wide, {}},
        {"light, rows selected, list focused", false, {1, 3, 4, 11}, 3, true, wide, {}},
        {"light, rows selected, focus elsewhere", false, {0, 5}, 5, false, wide, {}},
        {"dark, rows selected, list focused", true, {2, 3, 9}, 9, true, wide, {}},
        {"dark, nothing selected", true, {}, -1, false, wide, {}},
        {"light, scrolled both ways", false, {6, 7}, 7, true, wxSize(700, 300), wxPoint(230, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDarkMode(c.dark);
        const std::unique_ptr<wxFrame> frame(new wxFrame(nullptr, wxID_ANY, "rows", wxPoint(0, 0), c.size));
        auto* page = new TableView(frame.get(), {}, {});
        frame->Show();
        page->SetReport(SampleReport());
        page->ApplyTheme();
        TableView::VirtualList& list = *page->List();
        for (const long row : c.selected) {
            list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
        if (c.focused >= 0) {
            list.SetItemState(c.focused, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        }
        if (c.listFocus) {
            list.SetFocus();
        } else {
            page->FilterBox()->SetFocus();
        }
        screenshot::Settle();
        if (c.scroll != wxPoint()) {
            list.ScrollList(0, c.scroll.y);
            int unitX = 1;
            list.GetScrollPixelsPerUnit(&unitX, nullptr);
            list.Scroll(c.scroll.x / std::max(unitX, 1), -1);
            // Scrolling shows GTK's overlay scroll bars, which fade out a
            // while later: the pictures are taken once they have.
            for (int i = 0; i < 8; ++i) {
                screenshot::Settle();
            }
            ASSERT_GT(list.GetTopItem(), 0);
            ASSERT_GT(list.GetScrollPos(wxHORIZONTAL), 0);
        }
        wxWindow& rows = *list.NoteParent();
        ASSERT_NE(&rows, static_cast<wxWindow*>(&list)) << "the toolkit's own list has a rows window";

        const wxImage ours = GrabRows(rows, path);
        list.SetToolkitPaintsRows(true);
        const wxImage toolkits = GrabRows(rows, path);
        ASSERT_TRUE(ours.IsOk());
        ASSERT_TRUE(toolkits.IsOk());
        EXPECT_EQ(chart_test::DifferingPixels(ours, toolkits), 0);
    }
}

#endif  // __WXGTK__

}  // namespace Orvanta
