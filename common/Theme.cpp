#include "common/Theme.h"

namespace Orvanta {

namespace {

// Built during static initialisation, before the application starts.
const ThemePalette lightPalette{{
    {255, 255, 255},  // windowBackground
    {0, 0, 0},        // text
    {240, 240, 240},  // panelBackground
    {192, 192, 192},  // border
    {0, 120, 212},    // accent
    {255, 152, 0},    // accentWarm
    {110, 110, 110},  // mutedText
    {76, 175, 80},    // good
    {255, 152, 0},    // warning
    {211, 47, 47},    // bad
    {220, 220, 220},  // gridLine
    {252, 252, 252},  // chartBackground
}};

const ThemePalette darkPalette{{
    {30, 30, 30},     // windowBackground
    {212, 212, 212},  // text
    {37, 37, 38},     // panelBackground
    {60, 60, 60},     // border
    {0, 120, 212},    // accent
    {255, 183, 77},   // accentWarm
    {160, 160, 160},  // mutedText
    {102, 187, 106},  // good
    {255, 183, 77},   // warning
    {239, 83, 80},    // bad
    {60, 60, 60},     // gridLine
    {24, 24, 24},     // chartBackground
}};

}  // namespace

ThemeState& GetThemeState()
{
    static ThemeState state;
    return state;
}

bool IsDarkMode()
{
    return GetThemeState().dark;
}

void SetDarkMode(bool dark)
{
    GetThemeState().dark = dark;
}

const ThemePalette& LightPalette()
{
    return lightPalette;
}

const ThemePalette& DarkPalette()
{
    return darkPalette;
}

const ThemePalette& CurrentPalette()
{
    return IsDarkMode() ? darkPalette : lightPalette;
}

}  // namespace Orvanta
