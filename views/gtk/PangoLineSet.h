#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxDC;

namespace Orvanta {

// Single-line texts laid out together in one Pango layout (one paragraph
// each), then measured and drawn one by one exactly as the DC would measure
// and draw each text alone: the same glyphs at the same places, for a
// fraction of the cost of a layout per text. A text the shared layout can't
// hold as a line of its own is left out and drawn through the DC instead:
// line and paragraph breaks or other control characters, and right-to-left
// letters, whose paragraph direction would carry over to the texts after it.
// Made for one paint: the DC's cairo context, transformation and font are
// taken as they are when the set is made.
class PangoLineSet {
public:
    PangoLineSet(wxDC& dc, const std::vector<wxString>& texts);
    ~PangoLineSet();
    PangoLineSet(const PangoLineSet&) = delete;
    PangoLineSet& operator=(const PangoLineSet&) = delete;

    // Whether text i is in the set: none is where the DC draws without cairo
    // or its font is underlined or struck through.
    bool Holds(std::size_t i) const;

    // Text i's width and height in pixels, as the DC's GetTextExtent gives
    // them. Only for a text the set holds.
    wxSize Extent(std::size_t i) const;

    // Draws text i as the DC's DrawText does with its text colour set to
    // colour, the top left corner at (x, y) in logical pixels, clipped to
    // clip. Only for a text the set holds.
    void Draw(std::size_t i, int x, int y, const wxColour& colour, const wxRect& clip) const;

private:
    struct Layout;
    std::unique_ptr<Layout> layout;
};

}  // namespace Orvanta
