#pragma once

#include <cstdint>
#include <string_view>

namespace Orvanta {

// The event script numbers the engine itself runs scripts for.
inline constexpr std::int32_t kTimerEvent = 9;
// Event scripts are numbered 0 to 255.
inline constexpr std::int32_t kEventCount = 256;

// The engine's own name for an event script number ("Timer" for 9,
// "Activate 1" for 1, ...); empty for a number the engine gives no meaning.
std::string_view EventScriptName(std::int32_t event);

}  // namespace Orvanta
