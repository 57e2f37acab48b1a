#pragma once

// The engine's side of the script interface: it creates the four named
// objects of a game, writes the header and serves one request at a time
// between world ticks, until a stop is asked for.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/SharedMapping.h"
#include "sim/engine/Engine.h"
#include "sim/server/RequestHandler.h"
#include "sim/server/RequestLog.h"
#include "sim/server/SharedArea.h"
#include "sim/server/SimOptions.h"

#include <optional>
#include <string>

namespace Orvanta::Sim {

class Server {
public:
    Server(const SimOptions& options, Engine& engine, RequestHandler& handler, RequestLog& log);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Creates the objects (those the fault switches leave out excepted),
    // writes the header and releases the mutex. False with a reason when a
    // name is in use or an object cannot be made.
    bool Start(std::string& error);

    // Ticks the world and serves requests until a stop; returns the exit code.
    int Run();

    // Closes the objects, which removes their names.
    void Close();

private:
    void ServeOne();
    bool ParentGone();

    const SimOptions& options;
    Engine& engine;
    RequestHandler& handler;
    RequestLog& log;
    RoveraviDirezudada::Os::NamedMutex mutex;
    RoveraviDirezudada::Os::NamedEvent request;
    RoveraviDirezudada::Os::NamedEvent result;
    RoveraviDirezudada::Os::SharedMapping mapping;
    std::optional<SharedArea> area;
};

}  // namespace Orvanta::Sim
