/*
 * Translates between positions in the connection dialog's lists and the values they stand for, and
 * builds connection settings from what was chosen. A name, kind or index that isn't found falls
 * back to the first entry.
 */
#include "ui/dialogs/logic/ConnectionChoices.h"

#include <cstdint>
#include <string>

namespace Orvanta {

namespace ConnectionChoices {

const std::array<std::string_view, gameCount>& GameNames()
{
    // Every name the connection's detection tries, in its order, then the
    // older games' names.
    static constexpr std::array<std::string_view, gameCount> names = {
        "Docking Station", "Creatures 3", "Creatures Village", "Sea-Monkeys", "Creatures 2", "Creatures",
    };
    return names;
}

// The match is exact, including case: "Creatures 2" gives 4. An unknown name gives 0, the same as
// "Docking Station", so the caller can't tell the two apart.
std::size_t GameIndex(std::string_view serverName)
{
    const auto& names = GameNames();
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == serverName) {
            return index;
        }
    }
    return 0;
}

RoveraviDirezudada::ConnectionSettings SettingsFromChoices(std::string_view serverName, int port, int timeoutMs)
{
    RoveraviDirezudada::ConnectionSettings settings;
    settings.serverName = std::string(serverName);
    settings.port = static_cast<std::int32_t>(port);
    settings.timeoutMs = static_cast<std::int32_t>(timeoutMs);
    settings.keepAlive = false;
    settings.sendExecutePrefix = true;
    return settings;
}

namespace {

using RoveraviDirezudada::ConnectionKind;

// Must keep the order of KindLabels, since one index is used for both: position 1 is Socket here
// and the TCP socket label there.
constexpr std::array<ConnectionKind, kindCount> kKinds{ConnectionKind::SharedMemory, ConnectionKind::Socket,
                                                       ConnectionKind::Automatic};

}  // namespace

const std::array<std::string_view, kindCount>& KindLabels()
{
    static constexpr std::array<std::string_view, kindCount> labels{
        "Shared memory (Windows, and games under Wine)",
        "Local TCP socket (the native Linux engine)",
        "Automatic (shared memory, then the socket)",
    };
    return labels;
}

ConnectionKind KindAt(std::size_t index)
{
    // The index is unsigned, so a negative "no selection" value converted to it becomes huge and
    // also lands on SharedMemory.
    return index < kKinds.size() ? kKinds[index] : ConnectionKind::SharedMemory;
}

std::size_t KindIndex(ConnectionKind kind)
{
    for (std::size_t index = 0; index < kKinds.size(); ++index) {
        if (kKinds[index] == kind) {
            return index;
        }
    }
    return 0;
}

// Automatic counts as well, because it may go on to the socket.
bool KindUsesPort(ConnectionKind kind)
{
    return kind != ConnectionKind::SharedMemory;
}

}  // namespace ConnectionChoices

}  // namespace Orvanta
