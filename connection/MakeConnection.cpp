/*
 * Turns a connection kind into a list of candidate connections, wraps them in one ChosenConnection
 * and returns it with the settings applied.
 */
#include "connection/MakeConnection.h"

#include "connection/ChosenConnection.h"
#include "connection/SharedMemoryConnection.h"
#include "connection/SocketConnection.h"
#include "connection/WineGame.h"

#include <utility>
#include <vector>

namespace RoveraviDirezudada {

std::unique_ptr<IConnection> MakeConnection(ConnectionKind kind, const std::string& host,
                                            const ConnectionSettings& settings)
{
    std::vector<std::unique_ptr<IConnection>> candidates;
    if (kind != ConnectionKind::Socket) {
        candidates.push_back(std::make_unique<SharedMemoryConnection>());
    }
    // Automatic passes both tests and gets two candidates. Shared memory is pushed first because
    // the list's order is the order in which they are tried.
    if (kind != ConnectionKind::SharedMemory) {
        candidates.push_back(std::make_unique<SocketConnection>(host));
    }
    auto connection = std::make_unique<ChosenConnection>(std::move(candidates), WineGameHintHere);
    connection->SetSettings(settings);
    return connection;
}

}  // namespace RoveraviDirezudada
