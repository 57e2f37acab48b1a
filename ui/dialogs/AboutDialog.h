#pragma once

#include <wx/dialog.h>

namespace Orvanta {

// Help > About: the product name, its version and the maker's web address,
// with one OK button. Created, shown modally and destroyed by the caller.
class AboutDialog : public wxDialog {
public:
    explicit AboutDialog(wxWindow* parent);
};

}  // namespace Orvanta
