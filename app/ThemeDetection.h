#pragma once

namespace Orvanta {

// Takes the initial light or dark theme from the system, once per process: on
// Windows the "AppsUseLightTheme" setting of the current user (dark exactly
// when it is 0); elsewhere, and when the setting is missing, light.
void DetectInitialTheme();

}  // namespace Orvanta
