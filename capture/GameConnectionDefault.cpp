#include "capture/GameConnection.h"

#include "connection/SharedMemoryConnection.h"

#include <memory>

GameConnection::GameConnection() : GameConnection(std::make_unique<RoveraviDirezudada::SharedMemoryConnection>()) {}
