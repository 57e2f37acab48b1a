#pragma once

#include "connection/ConnectionKind.h"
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

// The ways to reach the engine, in the order of the dialog's list.
inline constexpr std::size_t kindCount = 3;
const std::array<std::string_view, kindCount>& KindLabels();
RoveraviDirezudada::ConnectionKind KindAt(std::size_t index);  // SharedMemory for an index out of the list
std::size_t KindIndex(RoveraviDirezudada::ConnectionKind kind);
// Whether the TCP port means anything for the kind (it does for the socket).
bool KindUsesPort(RoveraviDirezudada::ConnectionKind kind);

}  // namespace ConnectionChoices

}  // namespace Orvanta
