#pragma once

#include <cstdint>
#include <string>

namespace RoveraviDirezudada {

// How the connection finds and talks to the engine. Copied by value.
struct ConnectionSettings {
    std::int32_t port = 20001;                   // shown in the dialog; not used by shared memory
    std::string serverName = "Docking Station";  // tried first; overwritten with the name that worked
    bool autoDetectGame = true;                  // also try every known game name
    std::int32_t timeoutMs = 5000;               // mutex and reply wait; <= 0 means 5000
    bool keepAlive = false;                      // leave an already open connection open
    bool sendExecutePrefix = false;              // prefix every script with "execute\n"
};

enum ConnectionState : std::int32_t {
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
    Failed = 3,
};

struct ConnectionStatus {
    std::int32_t state = Disconnected;  // a ConnectionState
    std::int32_t kind = 0;              // 2 for the shared-memory connection
    std::string lastError;              // message of the last failure
    std::string lastReply;              // text of the last reply received
};

}  // namespace RoveraviDirezudada
