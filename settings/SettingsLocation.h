#pragma once

#include "settings/SettingsFileSystem.h"

#include <string>

// Where the settings file lives on desktops that follow the XDG base
// directories (Linux and the other Unix desktops), and the one-time move from
// the place earlier versions used. Windows keeps its file where it always was.

namespace Orvanta {

// "<config home>/<application>/preferences.ini": the config home is
// XDG_CONFIG_HOME when that is an absolute path, otherwise "<home>/.config".
// xdgConfigHome may be null (the variable is not set).
std::string XdgSettingsPath(const char* xdgConfigHome, const std::string& home, const std::string& applicationName);

// "<home>/.<application>/preferences.ini", where earlier versions kept it.
std::string OldUnixSettingsPath(const std::string& home, const std::string& applicationName);

// Moves the settings file of an earlier version to its new place, once: only
// when the new file doesn't exist yet and the old one does. The path to open:
// the new one, unless the old file exists and couldn't be moved, in which case
// the old file stays in use, so nothing is lost.
std::string MoveOldSettingsFile(ISettingsFileSystem& files, const std::string& oldPath, const std::string& newPath);

}  // namespace Orvanta
