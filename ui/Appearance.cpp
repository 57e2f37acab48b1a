#include "ui/Appearance.h"

#include <wx/app.h>
#include <wx/version.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace Orvanta {

namespace {

#if defined(__WXGTK__)
// GTK's "gtk-application-prefer-dark-theme" setting: the theme's dark variant
// for every window of the process, applied to open windows at once. GTK is
// already loaded by the toolkit; its two functions are looked up there.
void PreferDarkGtkTheme(bool dark)
{
    using SettingsGetter = void* (*)();
    using PropertySetter = void (*)(void*, const char*, ...);
    void* getter = dlsym(RTLD_DEFAULT, "gtk_settings_get_default");
    void* setter = dlsym(RTLD_DEFAULT, "g_object_set");
    if (getter == nullptr || setter == nullptr) {
        return;
    }
    void* settings = reinterpret_cast<SettingsGetter>(getter)();
    if (settings != nullptr) {
        reinterpret_cast<PropertySetter>(setter)(settings, "gtk-application-prefer-dark-theme", dark ? 1 : 0,
                                                 static_cast<void*>(nullptr));
    }
}
#endif

}  // namespace

AppearanceChange ApplyToolkitAppearance(bool dark)
{
#if defined(__WXGTK__)
    PreferDarkGtkTheme(dark);
    return AppearanceChange::Applied;
#elif wxCHECK_VERSION(3, 3, 0)
    if (wxTheApp == nullptr) {
        return AppearanceChange::NotOnThisVersion;
    }
    switch (wxTheApp->SetAppearance(dark ? wxApp::Appearance::Dark : wxApp::Appearance::Light)) {
    case wxApp::AppearanceResult::Ok:
        return AppearanceChange::Applied;
    case wxApp::AppearanceResult::CannotChange:
        return AppearanceChange::AtNextStart;
    case wxApp::AppearanceResult::Failure:
        break;
    }
    return AppearanceChange::NotOnThisVersion;
#else
    (void)dark;
    return AppearanceChange::NotOnThisVersion;
#endif
}

const char* AppearanceChangeText(AppearanceChange change)
{
    switch (change) {
    case AppearanceChange::Applied:
        break;
    case AppearanceChange::AtNextStart:
        return "The pages have changed; the menus, tabs and dialogs change when Orvanta starts again.";
    case AppearanceChange::NotOnThisVersion:
        return "The pages have changed; the menus, tabs and dialogs keep the system's colours.";
    }
    return "";
}

}  // namespace Orvanta
