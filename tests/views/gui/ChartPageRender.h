#pragma once

// Rendering a chart page into a bitmap for the render tests, reading the
// colours back, and moving the mouse over a page.

#include "common/Theme.h"
#include "views/ChartPage.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Orvanta {

namespace chart_test {

// A hidden top-level window to hold the page under test.
class HostFrame {
public:
    HostFrame() : frame(new wxFrame(nullptr, wxID_ANY, "chart test", wxDefaultPosition, wxSize(900, 600))) {}
    ~HostFrame() { frame->Destroy(); }
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;
    wxFrame* get() const { return frame; }

private:
    wxFrame* frame;
};

// Puts the theme back as it was when the test started.
class ThemeGuard {
public:
    ThemeGuard() : dark(IsDarkMode()) {}
    ~ThemeGuard() { SetDarkMode(dark); }
    ThemeGuard(const ThemeGuard&) = delete;
    ThemeGuard& operator=(const ThemeGuard&) = delete;

private:
    bool dark;
};

// The page's drawing function run the way its paint runs it, into a bitmap.
template <class Page>
wxImage Render(Page& page, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        ChartPage::ClearBackground(dc);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        if (gc) {
            page.Draw(*gc, size);
        }
    }
    return bitmap.ConvertToImage();
}

inline Rgb PixelAt(const wxImage& image, double x, double y)
{
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    return Rgb{image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py)};
}

// How many pixels differ between two pictures of one size; -1 where their
// sizes differ.
inline int DifferingPixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            differing += PixelAt(a, x, y) == PixelAt(b, x, y) ? 0 : 1;
        }
    }
    return differing;
}

inline std::string Describe(const Rgb& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Whether two colours differ by at most tolerance in every channel.
inline testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "colour " << Describe(actual) << ", expected " << Describe(expected);
}

// Colour over background with the given alpha (0..255).
inline Rgb Blend(const Rgb& colour, const Rgb& background, int alpha)
{
    const auto mix = [alpha](int c, int b) {
        return static_cast<std::uint8_t>((c * alpha + b * (255 - alpha) + 127) / 255);
    };
    return Rgb{mix(colour.r, background.r), mix(colour.g, background.g), mix(colour.b, background.b)};
}

// Counts the pixels of the rectangle that are not the background colour.
inline int CountNotBackground(const wxImage& image, const Rgb& background, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!Near(PixelAt(image, x, y), background, 2)) {
                ++count;
            }
        }
    }
    return count;
}

// The empty state: text in the middle of the page and nothing else.
inline void ExpectNoDataState(const wxImage& image)
{
    const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    EXPECT_GT(CountNotBackground(image, background, w / 2 - 60, h / 2 - 12, w / 2 + 60, h / 2 + 12), 20)
        << "no text in the middle";
    EXPECT_EQ(CountNotBackground(image, background, 0, 0, w, h / 2 - 20), 0) << "drawing above the text";
    EXPECT_EQ(CountNotBackground(image, background, 0, h / 2 + 20, w, h), 0) << "drawing below the text";
    EXPECT_EQ(CountNotBackground(image, background, 0, 0, w / 2 - 100, h), 0) << "drawing left of the text";
}

// Sends the page a mouse move to the given point, as the pointer would.
inline void MoveMouse(wxWindow& page, const wxPoint& at)
{
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(at);
    motion.SetEventObject(&page);
    page.GetEventHandler()->ProcessEvent(motion);
}

}  // namespace chart_test

}  // namespace Orvanta
