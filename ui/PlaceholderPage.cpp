/*
 * Shows nothing but a palette background: of a report it keeps only whether there are classifiers,
 * and it looks the colour up again at a theme change.
 */
#include "ui/PlaceholderPage.h"

#include "views/ChartStyle.h"

PlaceholderPage::PlaceholderPage(wxWindow* parent, ThemePalette::Entry backgroundEntry)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      background(backgroundEntry)
{
    SetBackgroundColour(PaletteColour(background));
}

void PlaceholderPage::SetReport(const ProfileReport& report)
{
    hasData = !report.classifiers.empty();
    Refresh();
}

void PlaceholderPage::ApplyTheme()
{
    SetBackgroundColour(PaletteColour(background));
    Refresh();
}
