#pragma once

#include "common/Theme.h"

namespace Orvanta {

// The colour of the n-th item of a chart (0 is the largest item). Item n has
// the same colour on every chart: the hue steps round the wheel by the
// golden-ratio conjugate.
Rgb ChartColourRgb(unsigned index, bool dark);

// The grey of a chart's grouped remainder.
Rgb OtherColourRgb(bool dark);

// Black or white, whichever contrasts more with a text's background colour
// (by the relative luminance of the web's contrast rule), so a label stays
// readable on light and dark items alike.
Rgb ContrastingTextColour(const Rgb& background);

// A colour from hue (in turns, 0 to 1), saturation and lightness (0 to 1).
Rgb RgbFromHsl(double hue, double saturation, double lightness);

// The relative luminance of a colour and the contrast ratio of two (1 to 21),
// as the accessibility guidelines define them.
double RelativeLuminance(const Rgb& colour);
double ContrastRatio(const Rgb& a, const Rgb& b);

}  // namespace Orvanta
