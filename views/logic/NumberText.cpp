/*
 * Formats numbers through fmt, where the nested braces take the number of digits from the second
 * argument.
 */
#include "views/logic/NumberText.h"

namespace Orvanta {

std::string FixedText(double value, int decimals)
{
    return fmt::format("{:.{}f}", value, decimals);
}

std::string GeneralText(double value, int precision)
{
    return fmt::format("{:.{}g}", value, precision);
}

std::string IntegerText(long long value)
{
    return fmt::format("{}", value);
}

}  // namespace Orvanta
