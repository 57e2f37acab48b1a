#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxRadioButton;

namespace Orvanta {

// File > Export image: how large the picture of the shown page is, at its
// on-screen size or twice that. Created, shown modally and destroyed by the
// caller; Scale() is the answer after OK.
class ExportImageDialog : public wxDialog {
public:
    // page names the page shown ("Table"); size is the picture's size at
    // the on-screen scale, in pixels.
    ExportImageDialog(wxWindow* parent, const wxString& page, const wxSize& size);

    // 1 for the on-screen size, 2 for twice it.
    double Scale() const;

    wxRadioButton* OnScreenChoice() const { return onScreen; }
    wxRadioButton* TwiceChoice() const { return twice; }

private:
    wxRadioButton* onScreen = nullptr;
    wxRadioButton* twice = nullptr;
};

}  // namespace Orvanta
