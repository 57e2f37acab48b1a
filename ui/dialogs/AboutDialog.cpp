#include "ui/dialogs/AboutDialog.h"

#include "common/WxUtf8.h"
#include "ui/dialogs/logic/AboutText.h"
#include "views/ChartStyle.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Orvanta {

namespace {

using Orvanta::Wx::FromUtf8;

}  // namespace

AboutDialog::AboutDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Orvanta", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    const int margin = DipScale(12, this);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    wxFont titleFont = ScaledUiFont(1.6);
    titleFont.MakeBold();

    auto* title = new wxStaticText(this, wxID_ANY, FromUtf8(AboutText::ProductName()), wxDefaultPosition, wxDefaultSize,
                                   0, "staticText");
    title->SetFont(titleFont);
    // Some toolkit ports measure a text in its new font only once it has been
    // shown, which would fit the dialog to the smaller default font. Reserve
    // the room the title takes in its own font.
    title->SetMinSize(title->GetTextExtent(title->GetLabelText()));
    topSizer->Add(title, 0, wxALIGN_CENTER | wxALL, margin);

    auto* version = new wxStaticText(this, wxID_ANY, FromUtf8(AboutText::VersionLine()), wxDefaultPosition,
                                     wxDefaultSize, 0, "staticText");
    topSizer->Add(version, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, margin);

    auto* address = new wxStaticText(this, wxID_ANY, FromUtf8(AboutText::WebAddress()), wxDefaultPosition,
                                     wxDefaultSize, 0, "staticText");
    topSizer->Add(address, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, margin);

    if (wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK)) {
        topSizer->Add(buttons, 0, wxEXPAND | wxALL, margin / 2);
    }

    // Wide enough for the title bar to show "About Orvanta" whole beside its
    // buttons, which the three short lines alone would not make it.
    wxFont captionFont = ScaledUiFont(1.0);
    captionFont.MakeBold();
    int captionWidth = 0;
    GetTextExtent(GetTitle(), &captionWidth, nullptr, nullptr, nullptr, &captionFont);
    topSizer->SetMinSize(wxSize(captionWidth + DipScale(160, this), -1));

    SetSizerAndFit(topSizer);
    Centre(wxBOTH);
}

}  // namespace Orvanta
