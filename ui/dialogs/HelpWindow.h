#pragma once

#include <wx/frame.h>

#include <string>

class wxHtmlWindow;
class wxHtmlLinkEvent;
class wxIdleEvent;
class wxKeyEvent;

namespace Orvanta {

// Help > "What the figures mean": the help page in a window of its own beside
// the main window, which stays usable while it is open. One at a time: asking
// again brings the open one to the front at the topic asked for. The page
// follows the theme in force and is drawn in the face the program's own texts
// use.
class HelpWindow : public wxFrame {
public:
    // The window's name, by which tests find it.
    static constexpr const char* windowName = "helpWindow";

    // Shows the window (making it the first time), at a topic's anchor
    // (HelpTopic, or a column's ColumnHelpAnchor); an empty topic opens it at
    // the top, or where it was when it is already open.
    static HelpWindow* Show(wxWindow* parent, const std::string& topic = {});
    // The open window, or none.
    static HelpWindow* Current();

    wxHtmlWindow* Page() const { return page; }
    // The anchor the page was last sent to; empty for the top.
    const std::string& Topic() const { return topic; }
    void GoTo(const std::string& anchor);

    ~HelpWindow() override;

private:
    explicit HelpWindow(wxWindow* parent);
    // The page again in the theme's colours.
    void Render();
    void OnIdle(wxIdleEvent& event);
    void OnLink(wxHtmlLinkEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxHtmlWindow* page = nullptr;
    std::string topic;
    bool renderedDark = false;
};

// Opens the help window at a topic (see HelpWindow::Show).
void ShowHelp(wxWindow* parent, const std::string& topic = {});

}  // namespace Orvanta
