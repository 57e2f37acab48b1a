/*
 * Inspects which alternative a Value holds, to give its number or a name for its kind.
 */
#include "sim/caos/Value.h"

namespace Orvanta::Sim {

double AsDouble(const Value& v)
{
    if (const auto* i = std::get_if<std::int32_t>(&v)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&v)) {
        return *d;
    }
    return 0.0;
}

const char* KindName(const Value& v)
{
    // The case numbers follow the order of the types in the Value variant, so reordering it means
    // changing them here.
    switch (v.index()) {
    case 0:
        return "an integer";
    case 1:
        return "a float";
    case 2:
        return "a string";
    default:
        return "an agent";
    }
}

}  // namespace Orvanta::Sim
