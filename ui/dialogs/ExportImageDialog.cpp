/*
 * Offers two sizes for an exported image and reports the choice as a scale factor; it draws and
 * saves nothing itself. The size passed in serves only for the figures in the labels.
 */
#include "ui/dialogs/ExportImageDialog.h"

#include "views/ChartStyle.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Orvanta {

ExportImageDialog::ExportImageDialog(wxWindow* parent, const wxString& page, const wxSize& size)
    : wxDialog(parent, wxID_ANY, "Export image", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    const int margin = DipScale(12, this);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    // A page's name is the notebook's text, shown here as it stands.
    wxString shown = page.empty() ? wxString("shown") : page;
    // A single ampersand in a label marks an access key and is not drawn, so a page called "Q&A"
    // becomes "Q&&A" to show as written.
    shown.Replace("&", "&&");
    auto* text = new wxStaticText(this, wxID_ANY, "A PNG image of the " + shown + " page with the summary above it.");
    text->Wrap(FromDIP(460));
    topSizer->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    auto* sizeLabel = new wxStaticText(this, wxID_ANY, "Size of the image");
    topSizer->Add(sizeLabel, 0, wxLEFT | wxRIGHT | wxTOP, margin);
    // wxRB_GROUP starts a group that the next radio button joins, so the two must be created one
    // after the other.
    onScreen = new wxRadioButton(this, wxID_ANY, wxString::Format("On-&screen size (%d x %d)", size.x, size.y),
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // For a page of 800 x 600 this reads 1600 x 1200, in line with the factor 2 from Scale.
    twice = new wxRadioButton(this, wxID_ANY,
                              wxString::Format("&Twice the on-screen size (%d x %d)", 2 * size.x, 2 * size.y));
    onScreen->SetValue(true);
    // The choices indented under their heading.
    auto* choices = new wxBoxSizer(wxVERTICAL);
    choices->Add(onScreen, 0, wxLEFT, margin);
    choices->AddSpacer(margin / 2);
    choices->Add(twice, 0, wxLEFT, margin);
    topSizer->Add(choices, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    if (wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL)) {
        topSizer->Add(buttons, 0, wxEXPAND | wxALL, margin);
    }
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK))) {
        ok->SetDefault();
    }
    SetEscapeId(wxID_CANCEL);
    SetSizerAndFit(topSizer);
    onScreen->SetFocus();
    Centre(wxBOTH);
}

double ExportImageDialog::Scale() const
{
    // Looking at one button is enough, since choosing either clears the other.
    return twice->GetValue() ? 2.0 : 1.0;
}

}  // namespace Orvanta
