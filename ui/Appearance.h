#pragma once

// Tells the toolkit whether native controls and window frames should be dark.
// Only toolkit versions with an application appearance call (3.3 and later)
// do anything; with older ones native controls keep the system's look, while
// the program's own colours still follow the theme.
void ApplyToolkitAppearance(bool dark);
