/*
 * Sets the starting theme from the system's preference, with light as the fallback, and records in
 * the shared ThemeState that this was done.
 */
#include "app/ThemeDetection.h"

#include "common/Theme.h"
#include "ui/Appearance.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace Orvanta {

namespace {

bool SystemAppsUseDarkTheme()
{
#if defined(_WIN32)
    DWORD appsUseLightTheme = 1;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                      KEY_READ, &key) == ERROR_SUCCESS) {
        // Kept apart from appsUseLightTheme, so a failed query leaves the light default in place.
        DWORD value = 1;
        DWORD size = sizeof(value);
        if (RegQueryValueExW(key, L"AppsUseLightTheme", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size) ==
            ERROR_SUCCESS) {
            appsUseLightTheme = value;
        }
        RegCloseKey(key);
    }
    return appsUseLightTheme == 0;
#else
    return DesktopPrefersDarkTheme().value_or(false);
#endif
}

}  // namespace

void DetectInitialTheme()
{
    ThemeState& state = GetThemeState();
    // A repeated call returns here, so it can't overwrite a theme chosen since through
    // SetDarkMode.
    if (state.detected) {
        return;
    }
    SetDarkMode(SystemAppsUseDarkTheme());
    state.detected = true;
}

}  // namespace Orvanta
