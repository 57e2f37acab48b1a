#pragma once

#include <string>

namespace Orvanta {

// Where the record of changes lives: beside the settings file, in the same
// folder the GUI's settings store uses, so the GUI and the command line share
// it. On Windows that is "%APPDATA%\<application>"; elsewhere the XDG config
// folder "<config home>/<application>" (XDG_CONFIG_HOME when it is an
// absolute path, else "<home>/.config"). Found without the toolkit.
// Empty when neither the variables nor the user database give a folder.
std::string DefaultChangesRecordPath();

// The record's path in a given settings folder (what the GUI passes when it
// knows its settings file's folder).
std::string ChangesRecordPathIn(const std::string& settingsFolder);

// The rule on its own, for tests: xdgConfigHome may be null.
std::string XdgChangesRecordPath(const char* xdgConfigHome, const std::string& home);

}  // namespace Orvanta
