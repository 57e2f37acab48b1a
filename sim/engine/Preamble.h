#pragma once

// The preamble line of the profile report: date, user and engine version
// joined by " - ".

#include <chrono>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

inline constexpr std::string_view kEngineVersion = "Stand-in engine 1.0.0";

// "2026-12-30 02:33:48" in local time.
std::string FormatLocalDate(std::chrono::system_clock::time_point when);

// The user name of the process from the environment, with control
// characters removed; "unknown" when there is none.
std::string CurrentUserName();

std::string PreambleLine(std::string_view date, std::string_view user, std::string_view version);

}  // namespace Orvanta::Sim
