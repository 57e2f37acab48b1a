#include "ui/Appearance.h"

#include <wx/app.h>
#include <wx/settings.h>
#include <wx/version.h>

#if defined(__WXGTK__)
#include <dlfcn.h>

#include <string>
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

// The desktop's "color-scheme" setting of org.gnome.desktop.interface, which
// GNOME and others set to "prefer-dark" for a dark desktop: true or false
// when it is set either way, absent when the schema, the key or GIO's
// functions aren't there. The schema is looked up first: opening settings
// whose schema isn't installed would end the process.
std::optional<bool> ColourSchemePrefersDark()
{
    using SourceGetter = void* (*)();
    using SchemaLookup = void* (*)(void*, const char*, int);
    using HasKey = int (*)(void*, const char*);
    using SchemaUnref = void (*)(void*);
    using SettingsNew = void* (*)(const char*);
    using GetString = char* (*)(void*, const char*);
    using Free = void (*)(void*);
    using Unref = void (*)(void*);
    const auto source = reinterpret_cast<SourceGetter>(dlsym(RTLD_DEFAULT, "g_settings_schema_source_get_default"));
    const auto lookup = reinterpret_cast<SchemaLookup>(dlsym(RTLD_DEFAULT, "g_settings_schema_source_lookup"));
    const auto hasKey = reinterpret_cast<HasKey>(dlsym(RTLD_DEFAULT, "g_settings_schema_has_key"));
    const auto schemaUnref = reinterpret_cast<SchemaUnref>(dlsym(RTLD_DEFAULT, "g_settings_schema_unref"));
    const auto settingsNew = reinterpret_cast<SettingsNew>(dlsym(RTLD_DEFAULT, "g_settings_new"));
    const auto getString = reinterpret_cast<GetString>(dlsym(RTLD_DEFAULT, "g_settings_get_string"));
    const auto gFree = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!source || !lookup || !hasKey || !schemaUnref || !settingsNew || !getString || !gFree || !unref) {
        return std::nullopt;
    }
    constexpr const char* schemaId = "org.gnome.desktop.interface";
    void* schemas = source();
    void* schema = schemas != nullptr ? lookup(schemas, schemaId, 1) : nullptr;
    if (schema == nullptr) {
        return std::nullopt;
    }
    const bool known = hasKey(schema, "color-scheme") != 0;
    schemaUnref(schema);
    if (!known) {
        return std::nullopt;
    }
    void* settings = settingsNew(schemaId);
    if (settings == nullptr) {
        return std::nullopt;
    }
    std::optional<bool> dark;
    if (char* value = getString(settings, "color-scheme")) {
        const std::string scheme = value;
        if (scheme == "prefer-dark") {
            dark = true;
        } else if (scheme == "prefer-light") {
            dark = false;
        }
        gFree(value);
    }
    unref(settings);
    return dark;
}
#endif

}  // namespace

std::optional<bool> DesktopPrefersDarkTheme()
{
#if defined(__WXGTK__)
    if (const std::optional<bool> scheme = ColourSchemePrefersDark()) {
        return scheme;
    }
    // "default": the theme in force says, by its window colours (a dark
    // theme by name, GTK_THEME=...:dark, or the theme's dark variant asked
    // for in GTK's settings file).
    return wxSystemSettings::GetAppearance().IsDark();
#else
    return std::nullopt;
#endif
}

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
