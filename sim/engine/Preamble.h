#pragma once

// The date line of the profile report, its second line: the local date as the
// C runtime's asctime writes it, the user name and the engine version, joined
// by " - ". The user name and its dash are left out when there is none.

#include <chrono>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

inline constexpr std::string_view kEngineVersion = "Stand-in engine 1.0.0";

// "Mon Jan  4 12:21:15 2027" in local time: asctime's form, in English
// whatever the locale, the day of the month padded with a blank.
std::string FormatLocalDate(std::chrono::system_clock::time_point when);

// The user name of the process from the environment, with control
// characters removed; empty when there is none.
std::string CurrentUserName();

std::string PreambleLine(std::string_view date, std::string_view user, std::string_view version);

}  // namespace Orvanta::Sim
