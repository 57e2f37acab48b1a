#include "ui/Appearance.h"

#include <wx/app.h>
#include <wx/version.h>

void ApplyToolkitAppearance(bool dark)
{
#if wxCHECK_VERSION(3, 3, 0)
    if (wxTheApp != nullptr) {
        wxTheApp->SetAppearance(dark ? wxApp::Appearance::Dark : wxApp::Appearance::Light);
    }
#else
    (void)dark;
#endif
}
