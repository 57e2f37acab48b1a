// orvanta-sim: the stand-in engine. See sim/README.md for the command line
// and the world file format.

#include "connection/os/Process.h"
#include "sim/engine/Engine.h"
#include "sim/server/RequestHandler.h"
#include "sim/server/RequestLog.h"
#include "sim/server/Server.h"
#include "sim/server/SimOptions.h"
#include "sim/server/SocketServer.h"
#include "sim/server/StopSignal.h"
#include "sim/world/BuiltInWorld.h"
#include "sim/world/WorldFile.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Messages go to stderr because stdout carries the ready lines that another process may parse.
// Returning the code lets main write "return Fail(...)".
int Fail(const std::string& message, int code)
{
    std::fprintf(stderr, "orvanta-sim: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace Orvanta::Sim;
#ifdef _WIN32
    // The ready line ends in a bare line feed on every platform.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const SimOptionsResult parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Exit code 2 marks bad options, an unreadable world file or a log file that won't open; 1
    // marks a failure to install the stop signal or start a server.
    if (!parsed.ok) {
        return Fail(parsed.error, 2);
    }
    const SimOptions& options = parsed.options;
    // Help is answered before the stop signal is installed, so this exit needs no Shutdown.
    if (options.help) {
        std::fputs(SimUsage().c_str(), stdout);
        return 0;
    }

    std::string error;
    // Once this succeeds, each later way out of main calls StopSignal::Shutdown first. Keep that
    // pairing when adding another early return.
    if (!StopSignal::Install(options.stdinExit, error)) {
        return Fail(error, 1);
    }

    WorldDescription description;
    if (options.worldFile.empty()) {
        description = BuiltInWorld();
    } else {
        WorldFileResult read = ReadWorldFile(options.worldFile);
        if (!read.ok) {
            StopSignal::Shutdown();
            return Fail(options.worldFile + ": " + read.error, 2);
        }
        description = std::move(read.description);
    }
    World world(description);
    // The name must be replaced before the world is moved into the engine below; after that this
    // local object is no longer the one being served.
    if (options.worldName) {
        world.SetName(*options.worldName);
    }

    // The preamble function and the script step limit are not set here and keep the defaults of
    // EngineSettings.
    EngineSettings settings;
    settings.tickRate = options.tickRate;
    settings.seed = options.seed;
    settings.profilerCompiled = !options.noProfiler;
    settings.ticksBackwardsAfterReads = options.ticksBackwards;
    settings.labels = FindEdition(options.edition);
    Engine engine(std::move(world), settings);

    RequestLog log;
    // An empty path leaves the log closed, and Append then does nothing, so the servers can call
    // it unconditionally.
    if (!options.logFile.empty() && !log.Open(options.logFile, error)) {
        StopSignal::Shutdown();
        return Fail(error, 2);
    }

    HandlerSettings handling;
    handling.answers = options.answers;
    handling.garbageReplies = options.garbageReplies;
    handling.strictRequests = options.strictRequests;
    handling.seed = options.seed;
    RequestHandler handler(engine, handling);

    int code = 0;
    // This tests whether a port was given, not its value, so port 0 also selects the socket
    // server.
    if (options.socketPort) {
        SocketServer server(options, engine, handler, log);
        if (!server.Start(*options.socketPort, error)) {
            StopSignal::Shutdown();
            return Fail(error, 1);
        }
        // The ready lines are printed after Start has succeeded, so a process waiting for them
        // finds the server set up. The flush matters because stdout is normally fully buffered
        // when it is a pipe. The port is asked of the server, not copied from the option.
        std::printf("socket port %u\n", static_cast<unsigned>(server.Port()));
        std::printf("ready %u\n", static_cast<unsigned>(RoveraviDirezudada::Os::CurrentProcessId()));
        std::fflush(stdout);
        code = server.Run();
        server.Close();
    } else {
        Server server(options, engine, handler, log);
        if (!server.Start(error)) {
            // Start may fail after creating some of its objects, so Close releases whatever
            // exists.
            server.Close();
            StopSignal::Shutdown();
            return Fail(error, 1);
        }
        std::printf("ready %u\n", static_cast<unsigned>(RoveraviDirezudada::Os::CurrentProcessId()));
        std::fflush(stdout);
        // Run blocks until a stop. The engine, handler and log are held by reference and must
        // outlive the server, which the inner scope ensures.
        code = server.Run();
        server.Close();
    }
    StopSignal::Shutdown();
    return code;
}
