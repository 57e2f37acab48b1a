#pragma once

#include <cstdint>

namespace Orvanta {

// An opaque colour of the program's palettes.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The twelve colours every window of the program paints with, named by number.
struct ThemePalette {
    enum Entry : unsigned {
        windowBackground = 0,
        text = 1,
        panelBackground = 2,
        border = 3,
        accent = 4,
        accentWarm = 5,
        mutedText = 6,
        good = 7,
        warning = 8,
        bad = 9,
        gridLine = 10,
        chartBackground = 11,
        entryCount = 12,
    };

    Rgb colours[entryCount];

    const Rgb& operator[](Entry entry) const { return colours[entry]; }
};

// The process-wide theme: which palette is in force, and whether start-up has
// already taken the initial value from the system. GUI thread only.
struct ThemeState {
    bool dark = false;
    bool detected = false;
};

ThemeState& GetThemeState();

bool IsDarkMode();
void SetDarkMode(bool dark);

const ThemePalette& LightPalette();
const ThemePalette& DarkPalette();

// The dark palette while the dark theme is in force, else the light one.
const ThemePalette& CurrentPalette();

}  // namespace Orvanta
