/*
 * Holds a complete world as text and turns it into a description with ParseWorldText. Each call of
 * BuiltInWorld parses the text again and returns a description of its own.
 */
#include "sim/world/BuiltInWorld.h"

#include "sim/world/WorldFile.h"

namespace Orvanta::Sim {

// The view refers to a string literal, so it stays valid for the whole run. The lines that start
// with # are part of the returned text. For the sparks, 120 births a minute and a life of 20
// seconds keep 40 alive, which is also their starting count; a change to one of the three numbers
// has to be matched in the others to keep that balance.
std::string_view BuiltInWorldText()
{
    return R"(# The built-in world of the stand-in engine.
world-name Meadowbank
engine-work 9000 jitter=0.1

# The pointer and the creatures (family 4).
agents 2 1 1 1 pointer 3 name=Hand
agents 4 1 1 2 creature 2600 jitter=0.3 name=Wanderer
agents 4 2 1 1 creature 3100 jitter=0.3 name=Grazer
agents 4 3 1 1 creature 2900 jitter=0.25 name=Prowler

# Plants and food.
agents 2 3 1 24 simple 6 interval=2 jitter=0.2 name=Seed pod
agents 2 4 1 30 simple 9 interval=4 jitter=0.2 name=Fern
agents 2 4 2 18 simple 11 interval=4 jitter=0.2 name=Berry bush
agents 2 4 3 12 simple 14 interval=2 jitter=0.2 name=Lemon tree
agents 2 8 1 20 simple 5 jitter=0.3 name=Food pellet

# Eggs that nobody hatches: a new one every six seconds, never removed, so
# the world slows down over the hours.
agents 2 10 1 2 simple 16 jitter=0.2 births=10 name=Egg
# Sparks that live twenty seconds each: many born, many dying, about forty at
# any time.
agents 2 16 1 40 simple 12 jitter=0.2 births=120 lifetime=20 name=Spark

# Critters.
agents 2 15 1 14 simple 38 jitter=0.3 name=Glowbug
agents 2 15 2 8 simple 55 jitter=0.3 name=Beetle
agents 2 15 3 6 simple 70 jitter=0.3 name=Hopper
agents 2 15 1000 4 compound 120 jitter=0.2 name=Swimmer

# Machines.
agents 3 1 1 1 vehicle 180 jitter=0.1 name=Lift
agents 3 2 1 2 compound 95 jitter=0.1 name=Food dispenser
agents 3 3 1 1 compound 260 jitter=0.15 name=Incubator
agents 3 5 1 3 compound 45 jitter=0.1 name=Door
agents 3 8 1 1 compound 130 jitter=0.2 name=Weather machine

# Scenery without a catalogue name.
agents 1 2 10 5 simple 3 jitter=0.5

# Paused agents: they never update.
agents 2 21 1 5 simple 8 paused name=Ornament
agents 1 3 2 2 compound 20 paused
)";
}

// Only the description is taken from the parse result, which relies on the text parsing without
// errors.
WorldDescription BuiltInWorld()
{
    // The text above is fixed and known to parse.
    return ParseWorldText(BuiltInWorldText()).description;
}

}  // namespace Orvanta::Sim
