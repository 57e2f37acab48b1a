/*
 * Converts agent kinds to names and back by searching one table in both directions, so a kind
 * needs its row here to be found by either.
 */
#include "sim/world/AgentKind.h"

namespace Orvanta::Sim {

namespace {

struct KindName {
    AgentKind kind;
    std::string_view name;
};

constexpr KindName kKinds[] = {
    {AgentKind::Simple, "simple"},   {AgentKind::Pointer, "pointer"},   {AgentKind::Compound, "compound"},
    {AgentKind::Vehicle, "vehicle"}, {AgentKind::Creature, "creature"},
};

}  // namespace

// The match is exact, letter case included; an unknown name gives nullopt.
std::optional<AgentKind> AgentKindFromName(std::string_view name)
{
    for (const KindName& entry : kKinds) {
        if (entry.name == name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

std::string_view AgentKindName(AgentKind kind)
{
    for (const KindName& entry : kKinds) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    // Reached only by a value that has no row in the table.
    return "simple";
}

}  // namespace Orvanta::Sim
