#pragma once

// The settings a copied diagnostic log names: the connection's and the theme.
// No toolkit.

#include "common/SystemReport.h"
#include "connection/ConnectionKind.h"
#include "connection/ConnectionSettings.h"

namespace Orvanta {

// "game name", "auto-detect" ("on" or "off"), "time-out" ("5000 ms"; a
// value of zero or less is shown as the 5000 ms it means), "port", "theme"
// ("dark" or "light") and "connection" (the kind's word: "shm", "socket" or
// "auto"), in that order.
SettingsSummary
DiagnosticsSettings(const RoveraviDirezudada::ConnectionSettings& connection, bool darkMode,
                    RoveraviDirezudada::ConnectionKind kind = RoveraviDirezudada::ConnectionKind::SharedMemory);

}  // namespace Orvanta
