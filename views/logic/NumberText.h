#pragma once

#include <string>

// Numbers as the charts write them, always with a '.' whatever the locale.
// Each gives exactly the text of the printf conversion it names.

// "%.<decimals>f"
std::string FixedText(double value, int decimals);

// "%.<precision>g" ("%g" is precision 6)
std::string GeneralText(double value, int precision = 6);

// "%lld"
std::string IntegerText(long long value);
