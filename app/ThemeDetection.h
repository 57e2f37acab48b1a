#pragma once

namespace Orvanta {

// Takes the initial light or dark theme from the system, once per process: on
// Windows the "AppsUseLightTheme" setting of the current user (dark exactly
// when it is 0, light when it is missing); elsewhere the desktop's preference
// as the toolkit tells it (DesktopPrefersDarkTheme), light when it can't.
void DetectInitialTheme();

}  // namespace Orvanta
