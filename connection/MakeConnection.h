#pragma once

// The engine connection of a chosen kind, as the programs make it: shared
// memory, the local socket at host and settings.port, or both in turn. When
// no engine is found the error also says, on Linux, whether the game runs
// under Wine and how to reach it there (WineGame.h).

#include "connection/ConnectionKind.h"
#include "connection/ConnectionSettings.h"
#include "connection/IConnection.h"

#include <memory>
#include <string>

namespace RoveraviDirezudada {

inline constexpr const char* kDefaultSocketHost = "127.0.0.1";

std::unique_ptr<IConnection> MakeConnection(ConnectionKind kind, const std::string& host,
                                            const ConnectionSettings& settings);

}  // namespace RoveraviDirezudada
