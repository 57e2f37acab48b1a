#pragma once

#include <wx/string.h>

#include <string>

namespace Orvanta {

// Where the settings file belongs: "preferences.ini" in the toolkit's per-user
// data directory of the program on Windows and macOS, in the program's folder
// of the XDG config home elsewhere (~/.config/Orvanta).
wxString SettingsFilePath();

// Opens the settings store (migrating the legacy registry key into the settings
// file on the way, where there is one) and installs it as the toolkit's global
// configuration, deleting the one installed before. Silent: whatever the
// toolkit would report while the store opens is suppressed.
// On XDG desktops the file of earlier versions (~/.Orvanta) is moved to its new
// place first, once; if it can't be moved it stays in use where it is.
void InstallSettingsStore();

// Why the settings file at path (UTF-8) can't be written, as the end of a
// sentence ("the folder /x is read-only."); empty when nothing stands in the
// way that can be seen before writing.
std::string SettingsWriteProblem(const std::string& path);

}  // namespace Orvanta
