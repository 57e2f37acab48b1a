#pragma once

#include "connection/ConnectionSettings.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace Orvanta {

// What the Connection settings dialog offers, and how its values become a
// connection settings record. No toolkit involved, so it is tested on its own.
namespace ConnectionChoices {

inline constexpr int minPort = 1;
inline constexpr int maxPort = 65535;
inline constexpr int minTimeoutMs = 500;
inline constexpr int maxTimeoutMs = 60000;

// The games of the dialog's drop-down list, in the order shown: every name the
// connection's auto-detection tries (so a game it found can be chosen again),
// and the names of the older games.
inline constexpr std::size_t gameCount = 6;
const std::array<std::string_view, gameCount>& GameNames();

// The list index of the entry equal to serverName (exact, case-sensitive
// byte comparison), or 0 when no entry is equal.
std::size_t GameIndex(std::string_view serverName);

// A fresh settings record with the dialog's three values. The fields the dialog
// does not show are at their defaults, except that scripts are sent with the
// "execute" line in front, as the engine expects.
RoveraviDirezudada::ConnectionSettings SettingsFromChoices(std::string_view serverName, int port, int timeoutMs);

}  // namespace ConnectionChoices

}  // namespace Orvanta
