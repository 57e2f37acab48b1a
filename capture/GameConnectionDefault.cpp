/*
 * Supplies the default constructor, which passes a new shared-memory connection to the other one.
 */
#include "capture/GameConnection.h"

#include "connection/SharedMemoryConnection.h"

#include <memory>

namespace Orvanta {

GameConnection::GameConnection() : GameConnection(std::make_unique<RoveraviDirezudada::SharedMemoryConnection>()) {}

}  // namespace Orvanta
