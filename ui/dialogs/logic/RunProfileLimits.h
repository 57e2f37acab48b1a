#pragma once

namespace Orvanta {

// The values the Run profile dialog accepts, and the values a run starts from.
// The dialog opens with the starting values every time; nothing is remembered
// from one run to the next.
namespace RunProfileLimits {

inline constexpr int minTicks = 60;
inline constexpr int maxTicks = 100000;
inline constexpr int minDelaySeconds = 5;
inline constexpr int maxDelaySeconds = 3600;

inline constexpr int startTicks = 1200;
inline constexpr bool startRepeat = false;
inline constexpr int startDelaySeconds = 30;

}  // namespace RunProfileLimits

}  // namespace Orvanta
