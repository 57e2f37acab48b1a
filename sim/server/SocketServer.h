#pragma once

// The engine's local TCP socket, as the engine's native Linux port serves it:
// it listens on 127.0.0.1 only and serves one request per connection between
// world ticks. A client sends CAOS text and a line "rscr"; the engine runs the
// text, writes its output (or the error text, SocketExchange.h) and closes the
// connection. The requests run through the same handler, engine and fault
// switches as those of the shared memory (the named-object switches aside).

#include "connection/os/LocalSocket.h"
#include "sim/engine/Engine.h"
#include "sim/server/RequestHandler.h"
#include "sim/server/RequestLog.h"
#include "sim/server/SimOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta::Sim {

class SocketServer {
public:
    SocketServer(const SimOptions& options, Engine& engine, RequestHandler& handler, RequestLog& log);
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Listens on 127.0.0.1 and the port (0: one the system picks); false with
    // a reason when the port is taken.
    bool Start(std::uint16_t port, std::string& error);
    std::uint16_t Port() const;

    // Ticks the world and serves requests until a stop; returns the exit code.
    int Run();

    void Close();

private:
    void ServeOne(RoveraviDirezudada::Os::StreamSocket client);
    bool ParentGone() const;

    const SimOptions& options;
    Engine& engine;
    RequestHandler& handler;
    RequestLog& log;
    RoveraviDirezudada::Os::ListeningSocket listener;
    // With --hang the connections of requests taken stay open, unanswered.
    std::vector<RoveraviDirezudada::Os::StreamSocket> unanswered;
};

}  // namespace Orvanta::Sim
