#pragma once

// Which line to the engine a program uses: the shared memory of the Windows
// engine (also under Wine), the local TCP socket of the engine's native Linux
// port, or both in turn.

#include <initializer_list>
#include <optional>
#include <string_view>

namespace RoveraviDirezudada {

enum class ConnectionKind {
    SharedMemory,
    Socket,
    // Shared memory first, then the socket; the kind that answered is tried
    // first from then on.
    Automatic,
};

// "shm", "socket" and "auto": the words of the command line and the settings.
inline const char* ConnectionKindWord(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::SharedMemory:
        return "shm";
    case ConnectionKind::Socket:
        return "socket";
    case ConnectionKind::Automatic:
        return "auto";
    }
    return "shm";
}

inline std::optional<ConnectionKind> ConnectionKindFromWord(std::string_view word)
{
    for (const ConnectionKind kind :
         {ConnectionKind::SharedMemory, ConnectionKind::Socket, ConnectionKind::Automatic}) {
        if (word == ConnectionKindWord(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace RoveraviDirezudada
