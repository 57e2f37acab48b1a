// A client of the engine as a program of its own, for the tests that need
// two clients in two processes. It does what orvanta-cli's exec and kill do:
// one script (or one Kill All through the game commands), its answer on
// standard output, the reason on standard error, and before it ends it lets
// a reply that is still owed be settled.
//
//   orvanta-engine-client GAME TIMEOUT_MS exec SCRIPT
//   orvanta-engine-client GAME TIMEOUT_MS kill FAMILY GENUS SPECIES
//
// Exit status: 0 answered (a kill: done), 1 the engine answered with an
// error, 2 no answer, 64 a bad command line.

#include "capture/GameConnection.h"
#include "connection/SharedMemoryConnection.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

RoveraviDirezudada::ConnectionSettings ForGame(RoveraviDirezudada::ConnectionSettings settings, const std::string& game,
                                               std::int32_t timeoutMs)
{
    settings.serverName = game;
    settings.autoDetectGame = false;
    settings.timeoutMs = timeoutMs;
    settings.sendExecutePrefix = true;
    return settings;
}

int Exec(const std::string& game, std::int32_t timeoutMs, const std::string& script)
{
    RoveraviDirezudada::SharedMemoryConnection connection;
    connection.SetSettings(ForGame(connection.GetSettings(), game, timeoutMs));
    std::string reply;
    std::int32_t code = 0;
    if (!connection.Execute(script, reply, code)) {
        std::cerr << connection.GetStatus().lastError << '\n';
        connection.SettleOwedReply();
        return 2;
    }
    std::cout << reply << '\n';
    return code == 0 ? 0 : 1;
}

int Kill(const std::string& game, std::int32_t timeoutMs, const Orvanta::Classifier& classifier)
{
    Orvanta::GameConnection connection;
    connection.SetSettings(ForGame(connection.GetSettings(), game, timeoutMs));
    const Orvanta::CommandResult result = connection.KillAll(classifier);
    if (result.IsOk()) {
        std::cout << "done " << classifier.ToString() << '\n';
        return 0;
    }
    std::cerr << result.message << '\n';
    if (result.status == Orvanta::CommandStatus::ConnectionFailed) {
        connection.SettleOwedReply();
        return 2;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 3 ? argv[3] : "";
    if (argc == 5 && command == "exec") {
        return Exec(argv[1], std::atoi(argv[2]), argv[4]);
    }
    if (argc == 7 && command == "kill") {
        return Kill(argv[1], std::atoi(argv[2]), {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])});
    }
    std::cerr << "usage: orvanta-engine-client GAME TIMEOUT_MS exec SCRIPT | kill FAMILY GENUS SPECIES\n";
    return 64;
}
