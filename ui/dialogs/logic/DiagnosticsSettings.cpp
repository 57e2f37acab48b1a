/*
 * Turns the connection's settings, the theme and the kind into an ordered list of names and
 * values, each value already formatted as text.
 */
#include "ui/dialogs/logic/DiagnosticsSettings.h"

#include <string>

namespace Orvanta {

namespace {

// What the connection waits when its time-out is zero or less.
constexpr int kDefaultTimeoutMs = 5000;

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

}  // namespace

SettingsSummary DiagnosticsSettings(const RoveraviDirezudada::ConnectionSettings& connection, bool darkMode,
                                    RoveraviDirezudada::ConnectionKind kind)
{
    const int timeout = connection.timeoutMs > 0 ? connection.timeoutMs : kDefaultTimeoutMs;
    // The entries stand in the order the reader sees; "connection" comes from the kind argument,
    // not from the settings record.
    return {
        {"game name", connection.serverName},          {"auto-detect", OnOff(connection.autoDetectGame)},
        {"time-out", std::to_string(timeout) + " ms"}, {"port", std::to_string(connection.port)},
        {"theme", darkMode ? "dark" : "light"},        {"connection", RoveraviDirezudada::ConnectionKindWord(kind)},
    };
}

}  // namespace Orvanta
