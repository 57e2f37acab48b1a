#pragma once

#include "app/Theme.h"
#include "report/ProfileReport.h"

#include <wx/panel.h>

// A plain page that stands in for a view that is not built yet. It offers the
// views' interface (constructed from the parent, SetReport, ApplyTheme), so a
// view replaces it in one place (ui/FramePages.h and BuildPanels).
class PlaceholderPage : public wxPanel {
public:
    PlaceholderPage(wxWindow* parent, ThemePalette::Entry background);

    void SetReport(const ProfileReport& report);
    void ApplyTheme();

    // What the treemap needs from the frame beside SetReport.
    bool hasData = false;
    void LayoutTreemap() {}

private:
    ThemePalette::Entry background;
};
