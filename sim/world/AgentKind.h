#pragma once

// The kinds of agent the world holds, numbered as TYPE reports them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Orvanta::Sim {

enum class AgentKind : std::uint8_t {
    Simple = 3,
    Pointer = 4,
    Compound = 5,
    Vehicle = 6,
    Creature = 7,
};

// "simple", "pointer", "compound", "vehicle" or "creature".
std::optional<AgentKind> AgentKindFromName(std::string_view name);
std::string_view AgentKindName(AgentKind kind);

inline std::int32_t TypeNumber(AgentKind kind)
{
    return static_cast<std::int32_t>(kind);
}

}  // namespace Orvanta::Sim
