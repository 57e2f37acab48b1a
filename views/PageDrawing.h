#pragma once

#include <wx/gdicmn.h>

class wxGraphicsContext;

namespace Orvanta {

// A notebook page that draws all of itself, background included, as it looks
// on the screen now, into any graphics context: how a picture of the page is
// made. Every page of the main window has it.
class IPageDrawing {
public:
    virtual ~IPageDrawing() = default;

    // Draws the page for a client area of the given size.
    virtual void DrawPage(wxGraphicsContext& gc, const wxSize& size) = 0;

    // The size of the page's picture for a client area of the given size: by
    // default the same; a page whose controls hide part of what it shows
    // (columns scrolled out of view) may ask for more room, or less for the
    // controls it leaves out.
    virtual wxSize PictureSize(const wxSize& shown) const { return shown; }
};

}  // namespace Orvanta
