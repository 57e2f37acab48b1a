#pragma once

#include "views/HoverCard.h"

#include <wx/popupwin.h>

#include <string>
#include <vector>

class wxGraphicsContext;
class wxPaintEvent;

namespace Orvanta {

// A hover card in a small borderless window of its own, for a window too
// short to hold the card inside it (the summary strip): the same card as the
// chart pages draw, beside the pointer on the screen, flipped at the edges of
// the work area of the display under the pointer. It never takes the focus.
class HoverCardPopup : public wxPopupWindow {
public:
    explicit HoverCardPopup(wxWindow* parent);

    // Shows text (lines broken to the card's width) beside the pointer, given
    // in screen coordinates. The same text again only moves the card.
    void ShowText(const std::string& text, const wxPoint& screenPointer);
    // Hides the card; the next ShowText measures its text again.
    void HideCard();

    // The lines on the card, as shown.
    const std::vector<std::string>& Lines() const { return lines; }

    // Draws the card filling size. The paint handler calls it; tests render
    // into a bitmap.
    void Render(wxGraphicsContext& gc, const wxSize& size) const;

private:
    void OnPaint(wxPaintEvent& event);
    HoverCardMetrics Metrics() const;

    std::string shownText;
    bool measured = false;
    std::vector<std::string> lines;
    wxSize cardSize;
};

// Closes every hover card in window and the windows inside it: the cards the
// chart pages draw (as when the pointer leaves them) and the cards in windows
// of their own. For the moments a card must not outlive: its window loses
// the activation, or a modal dialog opens over it.
void CloseHoverCards(wxWindow& window);

}  // namespace Orvanta
