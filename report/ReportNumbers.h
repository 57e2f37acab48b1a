#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Orvanta {

// Reading and writing the numbers of the report text. Every conversion here is
// that of the classic "C" locale (decimal point, no grouping) whatever the
// user's locale is, and none of them keeps state, so they are safe on any thread.
namespace ReportNumbers {

// A real number read as the C library's strtod reads it in the "C" locale:
// leading white space, an optional sign, then a decimal number with optional
// fraction and exponent, a hexadecimal one ("0x1.8p3"), or the forms "inf",
// "infinity", "nan" and "nan(chars)" in any letter case. At least one character
// must be converted and only white space may follow. A value beyond the range of
// a double becomes an infinity, one too small for it becomes zero (both with
// their sign), as strtod gives them.
bool ReadReal(std::string_view text, double& value);

// A real field of a report row: what ReadReal accepts, and also the forms in
// which the engine's Windows runtime prints values that divide by zero: an
// optional sign, then "1.#IND", "1.#QNAN" or "1.#SNAN" (not-a-number) or
// "1.#INF" (infinity), possibly followed by zeros. They keep their sign.
bool ReadRowReal(std::string_view text, double& value);

// An integer field: optional white space, an optional sign and decimal digits,
// then only white space. A value beyond the signed 32-bit range is clamped to
// the nearest bound.
bool ReadClampedInt32(std::string_view text, std::int32_t& value);

// A run of decimal digits (nothing else) that fits a signed 32-bit integer.
bool ReadDigitsInt32(std::string_view digits, std::int32_t& value);

// A world count: an optional minus sign and decimal digits and nothing else,
// within the signed 32-bit range and not negative.
bool ReadWorldCount(std::string_view text, std::int32_t& value);

// Room for any text that the two writers below produce.
constexpr std::size_t kNumberTextCapacity = 32;

// Writes the value as printf's "%g" does in the "C" locale: 6 significant
// digits, trailing zeros and a trailing point dropped, exponent form (two
// exponent digits at least) below 1e-4 and from 1e6 on; "inf", "-inf", "nan"
// and "-nan" for the values that aren't finite. Returns the end of the text.
char* WriteReal(char* out, double value);

// Writes the value in plain decimal. Returns the end of the text.
char* WriteInt(char* out, std::int64_t value);

}  // namespace ReportNumbers

}  // namespace Orvanta
