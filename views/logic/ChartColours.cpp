/*
 * Computes chart colours from an item's index and picks black or white text for a background. An
 * index becomes a hue, RgbFromHsl turns it into bytes, and RelativeLuminance feeds both the
 * contrast ratio and the text choice. Nothing is stored, so equal arguments give equal colours.
 */
#include "views/logic/ChartColours.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

namespace {

double HueToChannel(double p, double q, double t)
{
    // The caller shifts the hue by a third of a turn at most, so for hues from 0 to 1 one step
    // brings t back into range.
    if (t < 0.0) {
        t += 1.0;
    }
    if (t > 1.0) {
        t -= 1.0;
    }
    if (t < 1.0 / 6.0) {
        return p + (q - p) * 6.0 * t;
    }
    if (t < 1.0 / 2.0) {
        return q;
    }
    if (t < 2.0 / 3.0) {
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    }
    return p;
}

std::uint8_t ToByte(double value)
{
    const double scaled = std::round(value * 255.0);  // half away from zero
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

}  // namespace

Rgb ChartColourRgb(unsigned index, bool dark)
{
    // The fractional part; for a positive value x - floor(x) is exact, so
    // this is fmod(x, 1.0) without its cost.
    const double turns = static_cast<double>(index) * 0.6180339887498949 + 0.07;
    // Item 1 gets hue 0.688; item 2 reaches 1.306 turns, which leaves 0.306.
    const double hue = turns - std::floor(turns);
    return RgbFromHsl(hue, dark ? 0.55 : 0.65, dark ? 0.58 : 0.52);
}

Rgb RgbFromHsl(double hue, double saturation, double lightness)
{
    // At saturation 0 both q and p equal the lightness, so the three channels agree and the result
    // is grey.
    const double q = lightness < 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2.0 * lightness - q;
    return Rgb{ToByte(HueToChannel(p, q, hue + 1.0 / 3.0)), ToByte(HueToChannel(p, q, hue)),
               ToByte(HueToChannel(p, q, hue - 1.0 / 3.0))};
}

Rgb OtherColourRgb(bool dark)
{
    return dark ? Rgb{120, 120, 120} : Rgb{170, 170, 170};
}

namespace {

double LinearChannel(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const Rgb& colour)
{
    return 0.2126 * LinearChannel(colour.r) + 0.7152 * LinearChannel(colour.g) + 0.0722 * LinearChannel(colour.b);
}

double ContrastRatio(const Rgb& a, const Rgb& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so argument order doesn't matter; black and white give 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ContrastingTextColour(const Rgb& background)
{
    const double luminance = RelativeLuminance(background);
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack > againstWhite ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

}  // namespace Orvanta
