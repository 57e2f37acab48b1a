#pragma once

#include <functional>
#include <string>

namespace Orvanta {

// Measures the width of a UTF-8 text in pixels.
using TextWidthMeasure = std::function<double(const std::string&)>;

// The label as it fits a room of maxWidth pixels: the whole label when it
// fits, else its first n characters followed by "..." for the largest n that
// fits, but never fewer than one character (which may still be too wide).
// Characters are UTF-8 code points, so a name is never cut inside one, and a
// direction isolate that the kept part opens is closed before the "...", so
// the cut never changes the order of the text around it.
//
// Text width grows with the number of characters kept, so the longest
// fitting prefix is found by halving rather than by dropping one character
// at a time; the result is the same, with a handful of measurements.
std::string FitLabel(const std::string& label, double maxWidth, const TextWidthMeasure& measure);

}  // namespace Orvanta
