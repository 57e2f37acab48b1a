/*
 * Draws the findings with their action buttons and turns mouse and keyboard input into action
 * requests. SetFindings and SetFindingsLater store the content and clear the layout; the next Draw
 * runs a pending source, lays the page out for the current width and keeps the result. Hit tests,
 * scrolling and key handling read that kept layout, so there is no button to reach until a drawing
 * has been made. The layout is in page coordinates: drawing subtracts scroll and hit tests add it.
 */
#include "views/FindingsPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/event.h>

#include <algorithm>
#include <utility>

namespace Orvanta {

namespace {

wxFont FindingsUiFont(FindingsFont font)
{
    switch (font) {
    case FindingsFont::Title:
        return ScaledUiFont(1.15).Bold();
    case FindingsFont::Body:
        return ScaledUiFont(1.0);
    case FindingsFont::Note:
        return ScaledUiFont(0.92);
    case FindingsFont::Button:
        // Button leaves the switch for the return below, which also gives a font for a value
        // outside the enum.
        break;
    }
    return ScaledUiFont(0.95);
}

}  // namespace

FindingsPanel::FindingsPanel(wxWindow* parent, ActionHandler actionHandler)
    : ChartPanel(parent), onAction(std::move(actionHandler))
{
    SetName("Findings");
    Bind(wxEVT_MOTION, &FindingsPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &FindingsPanel::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &FindingsPanel::OnLeftDown, this);
    Bind(wxEVT_MOUSEWHEEL, &FindingsPanel::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &FindingsPanel::OnKeyDown, this);
}

// The layout goes together with the findings because its buttons hold indices into the old list. A
// source still pending is dropped too, or it would later overwrite this newer content.
void FindingsPanel::SetFindings(std::vector<Finding> newFindings, bool reportShown, std::string newBasis)
{
    pending = nullptr;
    findings = std::move(newFindings);
    hasReport = reportShown;
    basis = std::move(newBasis);
    layout = FindingsPageLayout();
    hoveredButton.reset();
    scroll = 0.0;
    SetCursor(wxNullCursor);
    Refresh();
}

void FindingsPanel::SetFindingsLater(std::function<Content()> source)
{
    SetFindings({}, true);
    // Stored after SetFindings, which clears pending; the other way round the new source would be
    // lost.
    pending = std::move(source);
}

void FindingsPanel::WorkOutPending()
{
    if (!pending) {
        return;
    }
    // The member is emptied before the source runs, so a source that calls Findings() doesn't
    // start itself again. A moved-from std::function is in an unspecified state, hence the
    // explicit nullptr.
    const std::function<Content()> source = std::move(pending);
    pending = nullptr;
    Content content = source();
    findings = std::move(content.findings);
    hasReport = content.hasReport;
    basis = std::move(content.basis);
}

const std::vector<Finding>& FindingsPanel::Findings()
{
    WorkOutPending();
    return findings;
}

FindingsMetrics FindingsPanel::Metrics() const
{
    FindingsMetrics metrics;
    metrics.margin = Dip(16);
    metrics.indent = Dip(24);
    metrics.blockGap = Dip(20);
    metrics.lineGap = Dip(2);
    metrics.sectionGap = Dip(6);
    metrics.buttonPadding = Dip(10);
    metrics.buttonGap = Dip(8);
    return metrics;
}

void FindingsPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    // Has to come first, since it can change hasReport, findings and basis, which the branches
    // below test.
    WorkOutPending();
    if (!hasReport) {
        // With an empty layout, no button of an earlier drawing can be clicked or reached by key
        // behind the message.
        layout = FindingsPageLayout();
        DrawMessage(gc, size, kNoReportText, std::string());
        return;
    }
    if (findings.empty()) {
        layout = FindingsPageLayout();
        DrawMessage(gc, size, kNoFindingsText, basis);
        return;
    }

    FindingsMetrics metrics = Metrics();
    // Line heights from the fonts themselves, so that any face and scale fits.
    for (const FindingsFont font :
         {FindingsFont::Title, FindingsFont::Body, FindingsFont::Note, FindingsFont::Button}) {
        gc.SetFont(FindingsUiFont(font), *wxBLACK);
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent("Ag", &width, &height);
        metrics.lineHeight[static_cast<int>(font)] = height;
    }
    metrics.buttonHeight = metrics.lineHeight[static_cast<int>(FindingsFont::Button)] + Dip(10);

    // The context starts in the font that current names; from there measure sets a font only when
    // a different one is asked for.
    FindingsFont current = FindingsFont::Body;
    gc.SetFont(FindingsUiFont(current), *wxBLACK);
    const FindingsMeasure measure = [&](FindingsFont font, const std::string& text) {
        if (font != current) {
            current = font;
            gc.SetFont(FindingsUiFont(font), *wxBLACK);
        }
        return ChartPage::TextWidth(gc, ChartPage::ChartText(text));
    };
    layout = LayOutFindings(findings, size.x, metrics, measure, basis);
    // A wider page or shorter list can leave the old scroll beyond the new end, so it is clamped
    // before anything is drawn with it.
    ClampScroll(size.y);

    const wxColour text = PaletteColour(ThemePalette::text);
    const wxColour muted = PaletteColour(ThemePalette::mutedText);
    for (const FindingsTextLine& line : layout.lines) {
        gc.SetFont(FindingsUiFont(line.font), line.muted ? muted : text);
        gc.DrawText(ChartPage::ChartText(line.text), line.x, line.y - scroll);
    }

    const wxColour accent = PaletteColour(ThemePalette::accent);
    const wxColour panel = PaletteColour(ThemePalette::panelBackground);
    const wxColour border = PaletteColour(ThemePalette::border);
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const FindingsButton& button = layout.buttons[i];
        const bool hovered = hoveredButton == i;
        // The first action of a finding is the one that fits best.
        const bool first = i == 0 || layout.buttons[i - 1].finding != button.finding;
        // With buttons for findings 0, 0 and 1, the first and third have the accent outline even
        // when not hovered.
        gc.SetPen(wxPen(hovered || first ? accent : border, DipScale(1, this)));
        gc.SetBrush(wxBrush(hovered ? accent : panel));
        gc.DrawRoundedRectangle(button.x, button.y - scroll, button.width, button.height, Dip(4));
        gc.SetFont(FindingsUiFont(FindingsFont::Button), hovered ? *wxWHITE : text);
        const wxString label = ChartPage::ChartText(button.label);
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent(label, &width, &height);
        gc.DrawText(label, button.x + (button.width - width) * 0.5, button.y - scroll + (button.height - height) * 0.5);
    }
}

void FindingsPanel::DrawMessage(wxGraphicsContext& gc, const wxSize& size, const char* message, const std::string& note)
{
    gc.SetFont(ScaledUiFont(1.0), PaletteColour(ThemePalette::mutedText));
    // Message and note share the font set above, so the font argument is ignored.
    const FindingsMeasure measure = [&](FindingsFont, const std::string& text) {
        return ChartPage::TextWidth(gc, ChartPage::ChartText(text));
    };
    // At least 1, so that a page narrower than its margins doesn't give a zero or negative width
    // to wrap to.
    const double wrapWidth = std::max(size.x - 2.0 * Dip(32), 1.0);
    std::vector<std::string> lines = WrapFindingsText(message, FindingsFont::Body, wrapWidth, measure);
    for (std::string& line : WrapFindingsText(note, FindingsFont::Body, wrapWidth, measure)) {
        lines.push_back(std::move(line));
    }
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent("Ag", &width, &height);
    const double lineHeight = height + Dip(2);
    // Centres the block of lines: three lines of 20 in a height of 200 start at 70.
    double y = (size.y - lineHeight * static_cast<double>(lines.size())) * 0.5;
    for (const std::string& line : lines) {
        const wxString shown = ChartPage::ChartText(line);
        gc.DrawText(shown, (size.x - ChartPage::TextWidth(gc, shown)) * 0.5, y);
        y += lineHeight;
    }
}

void FindingsPanel::ClampScroll(int pageHeight)
{
    // A layout 900 high on a page of 600 scrolls from 0 to 300. One that fits gives 0, which keeps
    // the upper bound of the clamp from falling below the lower.
    const double most = std::max(0.0, layout.height - pageHeight);
    scroll = std::clamp(scroll, 0.0, most);
}

std::optional<std::size_t> FindingsPanel::ButtonUnder(const wxPoint& point) const
{
    return FindingsButtonAt(layout, point.x, point.y + scroll);
}

void FindingsPanel::PressButton(std::size_t index)
{
    if (index >= layout.buttons.size() || !onAction) {
        return;
    }
    const FindingsButton& button = layout.buttons[index];
    // The classifier is copied and the action passed by value, so what the handler receives
    // doesn't change if it replaces the findings through SetFindings.
    std::optional<Classifier> classifier;
    if (button.finding < findings.size() && !findings[button.finding].classifiers.empty()) {
        classifier = findings[button.finding].classifiers.front();
    }
    onAction(button.action, classifier);
}

void FindingsPanel::OnMotion(wxMouseEvent& event)
{
    const std::optional<std::size_t> under = ButtonUnder(event.GetPosition());
    if (under != hoveredButton) {
        hoveredButton = under;
        SetCursor(under ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
        Refresh();
    }
    event.Skip();
}

void FindingsPanel::OnLeave(wxMouseEvent& event)
{
    if (hoveredButton) {
        hoveredButton.reset();
        SetCursor(wxNullCursor);
        Refresh();
    }
    event.Skip();
}

void FindingsPanel::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    if (const std::optional<std::size_t> under = ButtonUnder(event.GetPosition())) {
        PressButton(*under);
        return;
    }
    event.Skip();
}

void FindingsPanel::OnWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    // One notch is a rotation equal to the delta and moves the page by 48 DIPs; a finer wheel
    // sends smaller rotations and moves it by a fraction. Turning away from the user is positive,
    // hence the subtraction, which moves towards the top.
    const double lines = static_cast<double>(event.GetWheelRotation()) / delta;
    scroll -= lines * Dip(48);
    ClampScroll(GetClientSize().y);
    // The page moved under a pointer that stood still, so the button beneath it is looked up
    // again.
    hoveredButton = ButtonUnder(event.GetPosition());
    Refresh();
}

void FindingsPanel::MarkButton(std::size_t index)
{
    if (index >= layout.buttons.size()) {
        return;
    }
    hoveredButton = index;
    const FindingsButton& button = layout.buttons[index];
    const double height = GetClientSize().y;
    // Scrolls just far enough, with 8 DIPs to spare. At a scale of 1, a button from 700 to 730 on
    // a page 600 high sets scroll to 138; a button already in view leaves it alone.
    if (button.y < scroll) {
        scroll = button.y - Dip(8);
    } else if (button.y + button.height > scroll + height) {
        scroll = button.y + button.height + Dip(8) - height;
    }
    ClampScroll(GetClientSize().y);
    Refresh();
}

void FindingsPanel::OnKeyDown(wxKeyEvent& event)
{
    const std::size_t count = layout.buttons.size();
    if (count == 0) {
        event.Skip();
        return;
    }
    const std::size_t current = hoveredButton.value_or(count - 1);
    switch (event.GetKeyCode()) {
    case WXK_RIGHT:
    case WXK_DOWN:
        // Wraps at the end: of three buttons, 2 is followed by 0. With none marked it starts at
        // the first.
        MarkButton(hoveredButton ? (current + 1) % count : 0);
        return;
    case WXK_LEFT:
    case WXK_UP:
        // Adding count before subtracting keeps the unsigned index from going below zero: from 0
        // of three buttons, (0 + 3 - 1) % 3 gives 2.
        MarkButton((current + count - 1) % count);
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        if (hoveredButton) {
            PressButton(*hoveredButton);
            return;
        }
        // With nothing marked there is nothing to press, and the key is passed on.
        break;
    default:
        break;
    }
    event.Skip();
}

}  // namespace Orvanta
