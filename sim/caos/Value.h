#pragma once

// The values a CAOS script computes with: integers, floats, strings and agent
// references. Variables VA00 to VA99 hold any of them.

#include <cstdint>
#include <string>
#include <variant>

namespace Orvanta::Sim {

// A reference to one agent of the world: its slot, or -1 for the null agent.
// A reference stays valid after the agent is killed; the world then treats it
// as gone.
struct AgentRef {
    std::int64_t slot = -1;

    bool IsNull() const { return slot < 0; }
    friend bool operator==(const AgentRef&, const AgentRef&) = default;
};

using Value = std::variant<std::int32_t, double, std::string, AgentRef>;

inline bool IsInteger(const Value& v)
{
    return std::holds_alternative<std::int32_t>(v);
}
inline bool IsFloat(const Value& v)
{
    return std::holds_alternative<double>(v);
}
inline bool IsNumber(const Value& v)
{
    return IsInteger(v) || IsFloat(v);
}
inline bool IsString(const Value& v)
{
    return std::holds_alternative<std::string>(v);
}
inline bool IsAgent(const Value& v)
{
    return std::holds_alternative<AgentRef>(v);
}

// The number as a double (0 for anything that is not a number).
double AsDouble(const Value& v);

// A short English name of the value's kind, for error messages.
const char* KindName(const Value& v);

}  // namespace Orvanta::Sim
