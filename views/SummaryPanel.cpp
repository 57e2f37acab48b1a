#include "views/SummaryPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <array>
#include <cmath>
#include <memory>

namespace Orvanta {

namespace {

wxFont SummaryUiFont(SummaryFont font)
{
    switch (font) {
    case SummaryFont::Hint:
        return ScaledUiFont(1.1);
    case SummaryFont::Big:
        return ScaledUiFont(2.4).Bold();
    case SummaryFont::Value:
        return ScaledUiFont(0.95);
    case SummaryFont::Small:
        break;
    }
    return ScaledUiFont(0.85);
}

// Draws the ops of a layout on a graphics context, keeping the fonts of one
// paint so that each is made once.
class SummaryPainter {
public:
    explicit SummaryPainter(wxGraphicsContext& context) : gc(context), palette(CurrentPalette())
    {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            fonts[i] = SummaryUiFont(static_cast<SummaryFont>(i));
        }
    }

    TextExtent Measure(SummaryFont font, const std::string& text)
    {
        UseFont(font, SummaryColour::Palette(ThemePalette::text));
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent(DisplayText(text), &width, &height);
        return {width, height};
    }

    void Draw(const SummaryDrawOp& op)
    {
        if (const auto* text = std::get_if<SummaryTextOp>(&op)) {
            UseFont(text->font, text->colour);
            gc.DrawText(DisplayText(text->text), text->x, text->y);
        } else if (const auto* rect = std::get_if<SummaryRectOp>(&op)) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(Colour(rect->fill), wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(rect->x, rect->y, rect->width, rect->height);
        } else if (const auto* line = std::get_if<SummaryDashedLineOp>(&op)) {
            wxPen pen(Colour(line->colour), static_cast<int>(line->penWidth), wxPENSTYLE_SHORT_DASH);
            gc.SetPen(pen);
            gc.StrokeLine(line->x0, line->y0, line->x1, line->y1);
            gc.SetPen(*wxTRANSPARENT_PEN);
        }
    }

    void FillBackground(const wxSize& size)
    {
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(Colour(SummaryColour::Palette(ThemePalette::panelBackground)), wxBRUSHSTYLE_SOLID));
        gc.DrawRectangle(0, 0, size.x, size.y);
    }

private:
    wxColour Colour(const SummaryColour& colour) const { return ToColour(colour.Resolve(palette)); }

    void UseFont(SummaryFont font, const SummaryColour& colour)
    {
        if (current && currentFont == font && currentColour == colour) {
            return;
        }
        gc.SetFont(fonts[static_cast<std::size_t>(font)], Colour(colour));
        current = true;
        currentFont = font;
        currentColour = colour;
    }

    wxGraphicsContext& gc;
    const ThemePalette& palette;
    std::array<wxFont, 4> fonts;
    bool current = false;
    SummaryFont currentFont = SummaryFont::Value;
    SummaryColour currentColour;
};

}  // namespace

SummaryPanel::SummaryPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, DipScaleSize(wxSize(-1, 160), parent), wxNO_BORDER, "panel")
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));
    SetMinSize(wxSize(-1, DipScale(160, this)));

    Bind(wxEVT_PAINT, &SummaryPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &SummaryPanel::OnSize, this);
    Bind(wxEVT_MOTION, &SummaryPanel::OnMouseMove, this);
    Bind(wxEVT_ENTER_WINDOW, &SummaryPanel::OnMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &SummaryPanel::OnMouseLeave, this);
}

SummaryPanel::~SummaryPanel() = default;

void SummaryPanel::SetReport(const ProfileReport& newReport)
{
    // Only the figures are kept: the strip draws nothing else of the report.
    figures = ComputeSummaryFigures(newReport);
    if (baseline) {
        figures.baselinePaceLine = baseline->paceLine;
        figures.baselineAgentText = baseline->agentText;
        figures.baselineName = baseline->name;
    }
    hasData = !newReport.classifiers.empty();
    hitRegions.clear();
    hoveredRegion = -1;
    UnsetToolTip();
    Refresh(true);
}

void SummaryPanel::ApplyTheme()
{
    SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));
    Refresh();
}

void SummaryPanel::Render(wxGraphicsContext& gc, const wxSize& size)
{
    SummaryPainter painter(gc);
    painter.FillBackground(size);

    SummaryLayoutInput input;
    input.hasData = hasData;
    input.figures = &figures;
    input.width = size.x;
    input.height = size.y;
    input.measure = [&painter](SummaryFont font, const std::string& text) { return painter.Measure(font, text); };
    input.dip = [this](int dip) { return DipScale(dip, this); };
    SummaryLayout layout = LayoutSummary(input);

    for (const SummaryDrawOp& op : layout.ops) {
        painter.Draw(op);
    }
    if (!hasData) {
        return;
    }

    hitRegions = std::move(layout.regions);
    if (layout.neededHeight) {
        EnsureMinHeight(*layout.neededHeight);
    }
    // The picture under a resting mouse may have changed: keep the tooltip in
    // step. (A panel that is not on screen has no mouse over it.)
    if (IsShownOnScreen()) {
        const wxPoint mouse = ScreenToClient(wxGetMousePosition());
        UpdateHover(mouse.x, mouse.y);
    }
}

void SummaryPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
    if (!gc) {
        return;
    }
    Render(*gc, GetClientSize());
}

void SummaryPanel::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void SummaryPanel::OnMouseMove(wxMouseEvent& event)
{
    UpdateHover(event.GetX(), event.GetY());
    event.Skip();
}

void SummaryPanel::OnMouseLeave(wxMouseEvent& event)
{
    hoveredRegion = -1;
    UnsetToolTip();
    event.Skip();
}

void SummaryPanel::UpdateHover(double px, double py)
{
    const int index = FindHitRegionIndex(hitRegions, px, py);
    if (index < 0) {
        hoveredRegion = -1;
        if (GetToolTip() != nullptr) {
            UnsetToolTip();
        }
        return;
    }
    const wxString text = wxString::FromUTF8(hitRegions[static_cast<std::size_t>(index)].tooltip);
    const wxToolTip* tip = GetToolTip();
    if (index == hoveredRegion && tip != nullptr && tip->GetTip() == text) {
        return;
    }
    // Another part of the picture: the open tip goes and a new one opens by
    // the pointer. Changing the text alone would leave the tip where the
    // first one opened, over the part the pointer has left.
    if (index != hoveredRegion && tip != nullptr) {
        UnsetToolTip();
    }
    hoveredRegion = index;
    SetToolTip(text);
}

void SummaryPanel::EnsureMinHeight(int neededHeight)
{
    if (neededHeight == minHeight) {
        return;
    }
    minHeight = neededHeight;
    SetMinSize(wxSize(-1, neededHeight));
    if (wxWindow* parent = GetParent()) {
        // After the paint has finished: relaying out from inside a paint is not allowed.
        parent->CallAfter([parent] { parent->Layout(); });
    }
}

}  // namespace Orvanta
