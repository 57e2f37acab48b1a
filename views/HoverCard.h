#pragma once

#include "views/logic/HoverCard.h"

#include <wx/string.h>

#include <string>
#include <vector>

class wxGraphicsContext;

namespace Orvanta {

// A hover card's lines measured in the card's font on one graphics context,
// ready to draw there: the texts as chart pages show them and the card's size
// with its padding.
struct HoverCardContent {
    std::vector<wxString> texts;
    std::vector<double> heights;
    double width = 0.0;
    double height = 0.0;
};

// Sets the card's font on gc and measures lines (UTF-8) in it.
HoverCardContent MeasureHoverCard(wxGraphicsContext& gc, const std::vector<std::string>& lines,
                                  const HoverCardMetrics& metrics);

// Lines for a card that shows text: its lines broken to the card's widest
// line in the card's font on gc.
std::vector<std::string> WrapHoverCardText(wxGraphicsContext& gc, const std::string& text,
                                           const HoverCardMetrics& metrics);

// Draws the card with its top-left corner at (x, y) in the theme now in
// force: the panel background inside a one-pixel border (rounded by
// cornerRadius, 0 for square corners) and the lines in the text colour.
void DrawHoverCard(wxGraphicsContext& gc, const HoverCardContent& content, double x, double y,
                   const HoverCardMetrics& metrics, double borderWidth, double cornerRadius);

}  // namespace Orvanta
