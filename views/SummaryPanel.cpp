/*
 * Paints a strip from a list of draw ops and opens a hover card over the regions that the same
 * layout yields. SetReport reduces a report to figures and asks for a repaint; a paint then runs
 * LayoutSummary for the current size, draws its ops and, when there is data, stores its hit
 * regions. Mouse moves are looked up in those stored regions, so hovering works against the last
 * picture painted. While the pointer is inside, a paint repeats the lookup itself, which brings
 * back a card that a new report has closed.
 */
#include "views/SummaryPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/HoverCardPopup.h"
#include "views/logic/HelpPage.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <array>
#include <cmath>
#include <memory>

namespace Orvanta {

namespace {

// Small leaves the switch and takes the return at the end, so a value that matches no case gets
// the 0.85 size too.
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
        // The index is cast to SummaryFont, and UseFont casts back: the font values have to run
        // from 0 to 3 and fit the array.
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            fonts[i] = SummaryUiFont(static_cast<SummaryFont>(i));
        }
    }

    TextExtent Measure(SummaryFont font, const std::string& text)
    {
        // Measuring sets the font on the context, so it goes through UseFont as drawing does;
        // otherwise the remembered font would no longer be the one in force. The colour has no
        // effect on the size.
        UseFont(font, SummaryColour::Palette(ThemePalette::text));
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent(ChartPage::ChartText(text), &width, &height);
        return {width, height};
    }

    void Draw(const SummaryDrawOp& op)
    {
        if (const auto* text = std::get_if<SummaryTextOp>(&op)) {
            UseFont(text->font, text->colour);
            gc.DrawText(ChartPage::ChartText(text->text), text->x, text->y);
        } else if (const auto* rect = std::get_if<SummaryRectOp>(&op)) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(Colour(rect->fill), wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(rect->x, rect->y, rect->width, rect->height);
        } else if (const auto* line = std::get_if<SummaryDashedLineOp>(&op)) {
            // The cast drops the fraction of the width: 1.5 gives a pen of 1.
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
        // The flag covers the first call, when nothing is set on the context yet although the
        // remembered font and colour might already equal those asked for.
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
    // wxAutoBufferedPaintDC needs this style: the paint handler draws the background itself, with
    // no separate erase before it to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));
    SetMinSize(wxSize(-1, DipScale(160, this)));

    Bind(wxEVT_PAINT, &SummaryPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &SummaryPanel::OnSize, this);
    Bind(wxEVT_MOTION, &SummaryPanel::OnMouseMove, this);
    // Entering is handled as a move, so a card can open as soon as the pointer arrives.
    Bind(wxEVT_ENTER_WINDOW, &SummaryPanel::OnMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &SummaryPanel::OnMouseLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SummaryPanel::OnCaptureLost, this);
    Bind(wxEVT_SHOW, &SummaryPanel::OnShown, this);
    // Activation events go to the top-level window and not to its children, so the handler is
    // bound there and the window remembered for the destructor to unbind.
    topLevel = wxGetTopLevelParent(this);
    if (topLevel != nullptr) {
        topLevel->Bind(wxEVT_ACTIVATE, &SummaryPanel::OnTopLevelActivate, this);
    }
}

SummaryPanel::~SummaryPanel()
{
    // The windows underneath still send events (a hide, a leave) while they
    // go: none reaches this panel's handlers, or the card, once it is gone.
    Unbind(wxEVT_MOTION, &SummaryPanel::OnMouseMove, this);
    Unbind(wxEVT_ENTER_WINDOW, &SummaryPanel::OnMouseMove, this);
    Unbind(wxEVT_LEAVE_WINDOW, &SummaryPanel::OnMouseLeave, this);
    Unbind(wxEVT_MOUSE_CAPTURE_LOST, &SummaryPanel::OnCaptureLost, this);
    Unbind(wxEVT_SHOW, &SummaryPanel::OnShown, this);
    if (topLevel != nullptr) {
        topLevel->Unbind(wxEVT_ACTIVATE, &SummaryPanel::OnTopLevelActivate, this);
    }
    if (card != nullptr) {
        card->Destroy();
        card = nullptr;
    }
}

bool SummaryPanel::HoverCardShown() const
{
    return card != nullptr && card->IsShown();
}

void SummaryPanel::SetReport(const ProfileReport& newReport)
{
    // Only the figures are kept: the strip draws nothing else of the report.
    figures = ComputeSummaryFigures(newReport);
    // The line above replaced all the figures, so the baseline's texts are put into them again
    // with each report.
    if (baseline) {
        figures.baselinePaceLine = baseline->paceLine;
        figures.baselineAgentText = baseline->agentText;
        figures.baselineName = baseline->name;
    }
    hasData = !newReport.classifiers.empty();
    // These regions belong to the old picture. Cleared, they cannot open an outdated card before
    // the next paint, nor after a report without classifiers, for which Render stores no new ones.
    hitRegions.clear();
    // The next paint opens the card of the new picture under a resting pointer.
    HideHoverCard(false);
    Refresh(true);
}

void SummaryPanel::ApplyTheme()
{
    SetBackgroundColour(PaletteColour(ThemePalette::panelBackground));
    HideHoverCard(false);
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
    // The layout measures with the painter's own fonts, so text takes the room it was given. The
    // callback refers to the local painter and is good for this call alone.
    input.measure = [&painter](SummaryFont font, const std::string& text) { return painter.Measure(font, text); };
    input.dip = [this](int dip) { return DipScale(dip, this); };
    SummaryLayout layout = LayoutSummary(input);

    for (const SummaryDrawOp& op : layout.ops) {
        painter.Draw(op);
    }
    // The ops drawn so far are all there is without data; regions, minimum height and card are
    // left alone.
    if (!hasData) {
        return;
    }

    hitRegions = std::move(layout.regions);
    if (layout.neededHeight) {
        EnsureMinHeight(*layout.neededHeight);
    }
    // The picture under a resting pointer may have changed: keep the card in
    // step. (A panel that is not on screen has no pointer over it.)
    if (pointerInside && IsShownOnScreen()) {
        // A paint event carries no mouse position, so it is asked for in screen coordinates and
        // converted to the panel's.
        const wxPoint mouse = ScreenToClient(wxGetMousePosition());
        UpdateHover(mouse.x, mouse.y);
    }
}

void SummaryPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // The paint DC above is made and cleared first, so a failure here still leaves a finished
    // paint with a plain background.
    std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
    if (!gc) {
        return;
    }
    Render(*gc, GetClientSize());
}

void SummaryPanel::OnSize(wxSizeEvent& event)
{
    // The layout depends on the size, so the whole strip is drawn anew and not just the newly
    // exposed part.
    Refresh();
    event.Skip();
}

void SummaryPanel::OnMouseMove(wxMouseEvent& event)
{
    pointerInside = true;
    UpdateHover(event.GetX(), event.GetY());
    event.Skip();
}

void SummaryPanel::OnMouseLeave(wxMouseEvent& event)
{
    HideHoverCard(true);
    event.Skip();
}

void SummaryPanel::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    HideHoverCard(true);
}

void SummaryPanel::OnShown(wxShowEvent& event)
{
    // A window hidden under a resting pointer may get no leave event, so hiding counts as the
    // pointer leaving.
    if (!event.IsShown()) {
        HideHoverCard(true);
    }
    event.Skip();
}

void SummaryPanel::OnTopLevelActivate(wxActivateEvent& event)
{
    if (!event.GetActive()) {
        HideHoverCard(true);
    }
    event.Skip();
}

void SummaryPanel::HideHoverCard(bool pointerGone)
{
    hoveredRegion = -1;
    if (pointerGone) {
        pointerInside = false;
    }
    if (card != nullptr) {
        card->HideCard();
    }
}

void SummaryPanel::UpdateHover(double px, double py)
{
    const int index = FindHitRegionIndex(hitRegions, px, py);
    if (index < 0) {
        // The pointer is between regions but still inside the panel, so pointerInside stays set
        // and a later paint may open a card here.
        HideHoverCard(false);
        return;
    }
    if (card == nullptr) {
        card = new HoverCardPopup(this);
    }
    // Each move takes the card along; another part of the picture changes
    // its text.
    hoveredRegion = index;
    // Rounded to the nearest pixel: 10.6 becomes 11, where a plain cast would give 10.
    const wxPoint pointer(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
    card->ShowText(hitRegions[static_cast<std::size_t>(index)].tooltip + "\n" + kHelpPointerText,
                   ClientToScreen(pointer));
}

void SummaryPanel::EnsureMinHeight(int neededHeight)
{
    // This ends the chain of paint, new minimum, layout and paint: a first need of 180 differs
    // from 0 and is set, and the next paint that needs 180 stops here.
    if (neededHeight == minHeight) {
        return;
    }
    minHeight = neededHeight;
    SetMinSize(wxSize(-1, neededHeight));
    // The call is queued on the parent and captures just the parent, so it does not depend on this
    // panel still being there when it runs.
    if (wxWindow* parent = GetParent()) {
        // After the paint has finished: relaying out from inside a paint is not allowed.
        parent->CallAfter([parent] { parent->Layout(); });
    }
}

}  // namespace Orvanta
