#pragma once

#include <optional>

namespace Orvanta {

// Tells the toolkit whether native controls (menu bar, tabs, status bar, list
// header, dialogs) and window frames should be dark, as far as the platform
// lets a program choose:
// - GTK: the toolkit theme's dark variant ("prefer dark theme"), at once.
// - Windows with toolkit 3.3 or later: the application appearance, which can
//   change only while no window exists; once the main window is up the
//   choice takes effect at the next start.
// - Older toolkits on Windows: native controls keep the system's look.
// The program's own colours follow the theme everywhere.
enum class AppearanceChange {
    Applied,           // native parts follow now
    AtNextStart,       // native parts follow when the program starts again
    NotOnThisVersion,  // native parts keep the system's look
};

AppearanceChange ApplyToolkitAppearance(bool dark);

// Whether the desktop asks programs for a dark theme, where the toolkit can
// tell (GTK: the desktop's colour-scheme preference, else the theme in force
// having dark windows). Absent where the toolkit can't say; Windows has its
// own setting, read at start-up.
std::optional<bool> DesktopPrefersDarkTheme();

// What the status line says after a switch whose native part didn't follow at
// once; empty for Applied.
const char* AppearanceChangeText(AppearanceChange change);

}  // namespace Orvanta
