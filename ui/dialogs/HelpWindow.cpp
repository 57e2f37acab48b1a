/*
 * Shows the help page in a frame that stays open beside the main window. Show reuses the window in
 * openWindow or creates one, then moves it to a topic through GoTo. The colours are written into
 * the HTML itself, so a change of theme needs the page generated again: Render notes which theme
 * it used, and OnIdle compares that with the current one.
 */
#include "ui/dialogs/HelpWindow.h"

#include "common/Theme.h"
#include "common/WxUtf8.h"
#include "views/ChartStyle.h"
#include "views/logic/HelpPage.h"

#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace Orvanta {

namespace {

// Not an owner: the toolkit destroys the frame after it is closed, and the destructor then resets
// this so that the next Show creates a new one.
HelpWindow* openWindow = nullptr;

// The colour as HTML writes it, for example "#FF0000" for pure red.
std::string Hex(ThemePalette::Entry entry)
{
    return Wx::ToUtf8(PaletteColour(entry).GetAsString(wxC2S_HTML_SYNTAX));
}

}  // namespace

HelpWindow::HelpWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "What the figures mean - Orvanta", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, windowName)
{
    // The parent may be a control deep inside a window, so the icons come from the top-level
    // window above it.
    if (auto* owner = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent))) {
        SetIcons(owner->GetIcons());
    }
    page = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "helpPage");
    // The face the program's texts use: under Wine the system's own may draw nothing.
    const wxFont font = ScaledUiFont(1.0);
    if (font.IsOk()) {
        page->SetStandardFonts(font.GetPointSize(), font.GetFaceName());
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    SetSizer(sizer);
    SetSize(DipScaleSize(wxSize(640, 720), this));
    SetMinSize(DipScaleSize(wxSize(360, 300), this));
    if (parent != nullptr) {
        CentreOnParent();
    }
    // Comes before OnIdle is bound, so renderedDark holds a real value by the first comparison.
    Render();
    page->Bind(wxEVT_HTML_LINK_CLICKED, &HelpWindow::OnLink, this);
    Bind(wxEVT_IDLE, &HelpWindow::OnIdle, this);
    Bind(wxEVT_CHAR_HOOK, &HelpWindow::OnCharHook, this);
}

HelpWindow::~HelpWindow()
{
    if (openWindow == this) {
        openWindow = nullptr;
    }
}

HelpWindow* HelpWindow::Show(wxWindow* parent, const std::string& topic)
{
    if (openWindow == nullptr) {
        openWindow = new HelpWindow(parent);
    }
    HelpWindow* window = openWindow;
    // Qualified because the static Show of this class hides the inherited one.
    window->wxFrame::Show(true);
    window->Raise();
    // An empty topic leaves a window that is already open where the reader had scrolled, whereas
    // GoTo would take it to the top.
    if (!topic.empty()) {
        window->GoTo(topic);
    }
    return window;
}

HelpWindow* HelpWindow::Current()
{
    return openWindow;
}

void HelpWindow::GoTo(const std::string& anchor)
{
    topic = anchor;
    if (anchor.empty()) {
        page->Scroll(0, 0);
        return;
    }
    // An address that is only an anchor, such as "#speed" for "speed", scrolls within the loaded
    // page.
    page->LoadPage("#" + wxString::FromUTF8(anchor));
}

void HelpWindow::Render()
{
    renderedDark = IsDarkMode();
    const HelpPageColours colours{Hex(ThemePalette::windowBackground), Hex(ThemePalette::text),
                                  Hex(ThemePalette::mutedText),
                                  // Orange headings read well on the dark background only.
                                  Hex(renderedDark ? ThemePalette::accentWarm : ThemePalette::accent),
                                  // A lighter blue for the links on the dark background.
                                  Wx::ToUtf8((renderedDark ? PaletteColour(ThemePalette::accent).ChangeLightness(160)
                                                           : PaletteColour(ThemePalette::accent))
                                                 .GetAsString(wxC2S_HTML_SYNTAX))};
    int x = 0;
    int y = 0;
    // SetPage goes back to the top, so the position is read before it and restored after it, both
    // in scroll units.
    page->GetViewStart(&x, &y);
    page->SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));
    page->SetPage(wxString::FromUTF8(HelpPageHtml(colours)));
    page->Scroll(x, y);
}

void HelpWindow::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The theme changed while the window was open.
    if (renderedDark != IsDarkMode()) {
        Render();
    }
}

// The event is not skipped, which keeps wxHtmlWindow from following the link itself. An anchor
// goes through GoTo so that topic is updated as well: "#speed" is passed on as "speed".
void HelpWindow::OnLink(wxHtmlLinkEvent& event)
{
    const wxString href = event.GetLinkInfo().GetHref();
    if (href.StartsWith("#")) {
        GoTo(Wx::ToUtf8(href.Mid(1)));
        return;
    }
    // The page links only within itself; nothing else is followed.
}

// The frame sees keys here before the page that has the focus. All but Escape must be skipped, or
// keyboard scrolling would stop working.
void HelpWindow::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    event.Skip();
}

void ShowHelp(wxWindow* parent, const std::string& topic)
{
    HelpWindow::Show(parent, topic);
}

}  // namespace Orvanta
