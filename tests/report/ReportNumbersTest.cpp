/*
 * Compares ReportNumbers::WriteReal with the standard library's conversion, text against text.
 * Written and Expected turn the same double into a string by the two ways, and the test feeds them
 * a list of chosen edge values, neighbours of rounding points and random numbers, in both signs.
 */
#include "report/ReportNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace Orvanta {

namespace {

// The string is built from the buffer and WriteReal's result, so no terminating null is relied on.
std::string Written(double value)
{
    char buffer[ReportNumbers::kNumberTextCapacity];
    return std::string(buffer, ReportNumbers::WriteReal(buffer, value));
}

// std::to_chars with the general format and a precision of 6 is defined to match "%g" in the "C"
// locale, so the program's locale can't change the expectation.
std::string Expected(double value)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr);
}

// The writer's own conversion of the usual numbers must give exactly what the
// standard library's "%g" conversion gives, across magnitudes, on the values
// reports hold (six-digit decimals), on exact halves and around the points
// where the rounding or the exponent changes.
TEST(ReportNumbers, WriteRealIsPrintfGeneralWithSixDigits)
{
    // Exact ties go to the even digit: 1234565 gives 1.23456e+06 and 1234575 gives 1.23458e+06.
    // Rounding can also change the notation: 999999.5 becomes 1e+06, while 999999.4999999 stays
    // 999999.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.5,
                                  1e-5,
                                  1e-4,
                                  9.999995e-5,
                                  99999.5,
                                  999999.5,
                                  999999.4999999,
                                  1234565.0,
                                  1234575.0,
                                  0.1234565,
                                  100000.5,
                                  2.5,
                                  1e15,
                                  1e-15,
                                  9.9999950000000001e24,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int exponent = -30; exponent <= 30; ++exponent) {
        for (double mantissa : {1.0, 9.999995, 9.999994999999, 9.99999500001, 1.000005, 5.0, 1.5}) {
            const double v = mantissa * std::pow(10.0, exponent);
            values.push_back(v);
            // The closest doubles below and above show an error of a single step at a rounding
            // point.
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, 1e300));
        }
    }
    // The fixed seed makes a failing value come back on the next run.
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern, a double near the usual range, and a six-digit decimal.
        values.push_back(std::bit_cast<double>(random()));
        // Shifting by 11 leaves 53 bits, which a double holds exactly; the scale runs from 2^-130
        // to 2^29.
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 160) - 130));
        char text[32];
        // %06llu keeps leading zeros, so 3 and 42 give 3.000042.
        std::snprintf(text, sizeof text, "%llu.%06llue%d", static_cast<unsigned long long>(random() % 10),
                      static_cast<unsigned long long>(random() % 1000000), static_cast<int>(random() % 40) - 20);
        double decimal = 0.0;
        std::from_chars(text, text + std::char_traits<char>::length(text), decimal);
        values.push_back(decimal);
        // An odd number ends in .5: 246913 gives 123456.5, a tie at six digits.
        values.push_back(static_cast<double>(random() % 100000000) / 2.0);  // exact halves
    }
    for (double v : values) {
        for (double signedValue : {v, -v}) {
            // Stops at the first mismatch and prints the value in hexadecimal, which shows the
            // double exactly.
            ASSERT_EQ(Written(signedValue), Expected(signedValue)) << std::hexfloat << signedValue;
        }
    }
}

}  // namespace

}  // namespace Orvanta
