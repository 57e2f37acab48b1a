#pragma once

// The text a user copies from the diagnostic log to send along: what runs
// where (the program's version, the system, Wine when under Wine), the
// settings the caller names, then the log's lines.

#include <string>
#include <utility>
#include <vector>

namespace Orvanta {

class DiagnosticRing;

// Settings as their owner shows them: a key and its value, in the order given.
using SettingsSummary = std::vector<std::pair<std::string, std::string>>;

// "Orvanta 1.0.2", the project's version.
std::string ProgramVersionLine();

// Lines, each ending in a line feed:
//   Orvanta 1.0.2
//   System: Linux 6.1.0-13-amd64 (x86_64)
//   Wine: not under Wine
//   Settings:
//     serverName: Docking Station
// Keys and values are written on one line each, as the log writes its
// messages.
std::string AboutThisSystem(const SettingsSummary& settings);

// AboutThisSystem, a blank line, a "Log" heading and the ring's lines, oldest
// first.
std::string CopiedDiagnostics(const SettingsSummary& settings, const DiagnosticRing& ring);

}  // namespace Orvanta
