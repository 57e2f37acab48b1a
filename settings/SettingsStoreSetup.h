#pragma once

#include <wx/string.h>

// "preferences.ini" in the toolkit's per-user data directory of the program.
wxString SettingsFilePath();

// Opens the settings store (migrating the legacy registry key into the settings
// file on the way, where there is one) and installs it as the toolkit's global
// configuration, deleting the one installed before. Silent: whatever the
// toolkit would report while the store opens is suppressed.
void InstallSettingsStore();
