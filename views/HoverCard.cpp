/*
 * Wraps, measures and paints the small text card shown beside the pointer. Long text is first
 * broken into lines, the lines are measured into a HoverCardContent, and the drawing step places
 * them by those stored heights without measuring again. The content should therefore be measured
 * on a context that renders text like the one it is drawn on. Each of the three steps sets the
 * card's font on the context and leaves it set.
 */
#include "views/HoverCard.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>

namespace Orvanta {

namespace {

// Shared by wrapping, measuring and drawing: if one of them used another font, lines would no
// longer fit the width worked out for them.
wxFont CardFont()
{
    return ScaledUiFont(0.95);
}

}  // namespace

HoverCardContent MeasureHoverCard(wxGraphicsContext& gc, const std::vector<std::string>& lines,
                                  const HoverCardMetrics& metrics)
{
    gc.SetFont(CardFont(), PaletteColour(ThemePalette::text));
    HoverCardContent content;
    double widest = 0.0;
    double total = 0.0;
    for (const std::string& line : lines) {
        content.texts.push_back(ChartPage::ChartText(line));
        double width = 0.0;
        double height = 0.0;
        // A blank line is as tall as a written one.
        gc.GetTextExtent(line.empty() ? wxString("Ag") : content.texts.back(), &width, &height);
        // The sample text only lends its height; its width must not widen the card.
        if (line.empty()) {
            width = 0.0;
        }
        widest = std::max(widest, width);
        content.heights.push_back(height);
        total += height;
    }
    content.width = widest + 2 * metrics.padX;
    content.height = total + 2 * metrics.padY;
    return content;
}

std::vector<std::string> WrapHoverCardText(wxGraphicsContext& gc, const std::string& text,
                                           const HoverCardMetrics& metrics)
{
    gc.SetFont(CardFont(), PaletteColour(ThemePalette::text));
    // Widths are taken of the converted text, the form in which MeasureHoverCard measures it
    // later.
    return WrapCardLines(text, metrics.maxTextWidth, [&gc](const std::string& line) {
        return ChartPage::TextWidth(gc, ChartPage::ChartText(line));
    });
}

// The box is drawn at the size in content, which a caller may have replaced after measuring, as
// HoverCardPopup does to fill its window; the lines stay at the top left.
void DrawHoverCard(wxGraphicsContext& gc, const HoverCardContent& content, double x, double y,
                   const HoverCardMetrics& metrics, double borderWidth, double cornerRadius)
{
    if (cornerRadius > 0.0) {
        gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
        gc.SetPen(wxPen(PaletteColour(ThemePalette::border), static_cast<int>(borderWidth), wxPENSTYLE_SOLID));
        gc.DrawRoundedRectangle(x, y, content.width, content.height, cornerRadius);
    } else {
        // Square corners fill the box exactly: the border colour, then the
        // background inside it, whole pixels on every renderer (a card that
        // fills its own window shows all four edges).
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(PaletteColour(ThemePalette::border), wxBRUSHSTYLE_SOLID));
        gc.DrawRectangle(x, y, content.width, content.height);
        gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
        // The background loses the border on every side: a card of 100 by 40 with a border of 1
        // keeps 98 by 38 inside.
        gc.DrawRectangle(x + borderWidth, y + borderWidth, content.width - 2 * borderWidth,
                         content.height - 2 * borderWidth);
    }
    gc.SetFont(CardFont(), PaletteColour(ThemePalette::text));
    double lineY = y + metrics.padY;
    // texts and heights run in parallel, so both must have one entry per line.
    for (std::size_t i = 0; i < content.texts.size(); ++i) {
        gc.DrawText(content.texts[i], x + metrics.padX, lineY);
        lineY += content.heights[i];
    }
}

}  // namespace Orvanta
