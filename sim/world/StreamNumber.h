#pragma once

// Numbers as the engine's C++ output stream writes a double with its default
// settings under the Windows runtime: 6 significant digits in the shortest of
// fixed and exponent form (like "%g"), exponents with at least three digits
// (1.23457e-005), not-a-number as "-1.#IND" and infinity as "1.#INF" or
// "-1.#INF". Independent of the locale.

#include <string>

namespace Orvanta::Sim {

std::string FormatStreamNumber(double value);

// a / b without dividing by zero: 0/0 is not-a-number, x/0 is an infinity of
// the sign of x.
double SafeDivide(double a, double b);

}  // namespace Orvanta::Sim
