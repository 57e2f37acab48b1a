#pragma once

// The world the engine runs when it is given no world file: a small garden
// with the pointer, a few creatures, plants, critters, machines and some
// paused ornaments. Its text is an example of the world file format.

#include "sim/world/WorldDescription.h"

#include <string_view>

namespace Orvanta::Sim {

std::string_view BuiltInWorldText();
WorldDescription BuiltInWorld();

}  // namespace Orvanta::Sim
