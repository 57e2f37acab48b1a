#pragma once

// The stand-in engine reached over one kind of connection: its shared
// memory, by its game name, or its local TCP socket, on a port it picks
// (--socket-port 0). A test parametrised on the kind runs each case over
// both. Header only; a test that includes it links orvanta_socket_connection
// and orvanta_test_support.

#include "connection/SocketConnection.h"
#include "connection/os/LocalSocket.h"
#include "tests/support/EngineRequests.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta::Test {

enum class Transport { SharedMemory, Socket };

inline std::string TransportName(const ::testing::TestParamInfo<Transport>& info)
{
    return info.param == Transport::Socket ? "Socket" : "SharedMemory";
}

// A port of 127.0.0.1 that nothing listened on a moment ago.
inline std::int32_t UnusedPort()
{
    namespace Os = RoveraviDirezudada::Os;
    Os::ListeningSocket listener;
    std::string error;
    if (!listener.Listen(Os::Ipv4Address(127, 0, 0, 1, 0), error)) {
        return 1;
    }
    return listener.Port();
}

class TransportEngine {
public:
    TransportEngine(Transport kind, std::vector<std::string> args) : transport(kind)
    {
        if (transport == Transport::Socket) {
            args.insert(args.begin(), {"--socket-port", "0"});
        }
        sim = std::make_unique<SimProcess>(UniqueGameName(), std::move(args));
        if (transport == Transport::Socket && sim->IsReady()) {
            const std::string output = sim->Output();
            const std::string label = "socket port ";
            const std::size_t at = output.find(label);
            if (at != std::string::npos) {
                port = std::stoi(output.substr(at + label.size()));
            }
        }
    }

    bool Ready() const { return sim->IsReady() && (transport == Transport::SharedMemory || port > 0); }
    std::string Error() const { return sim->Error() + sim->Output(); }
    SimProcess& Process() { return *sim; }

    // A connection of this kind to this engine alone.
    std::unique_ptr<RoveraviDirezudada::IConnection> MakeConnection() const
    {
        if (transport == Transport::Socket) {
            auto connection = std::make_unique<RoveraviDirezudada::SocketConnection>();
            RoveraviDirezudada::ConnectionSettings settings = connection->GetSettings();
            settings.port = port;
            connection->SetSettings(settings);
            return connection;
        }
        auto connection = std::make_unique<RoveraviDirezudada::SharedMemoryConnection>();
        RoveraviDirezudada::ConnectionSettings settings = connection->GetSettings();
        settings.serverName = sim->GameName();
        settings.autoDetectGame = false;
        connection->SetSettings(settings);
        return connection;
    }

    // The words that aim orvanta-cli at this engine alone.
    std::vector<std::string> Aim() const { return AimAt(transport, sim->GameName(), port); }

    // The words that aim orvanta-cli at an engine of this kind that isn't
    // running, and what the command says of it. Over the socket the game
    // name is still given: the program names it in its record of changes,
    // and looks for it alone under Wine when nothing answers.
    static std::vector<std::string> AimAt(Transport transport, const std::string& game, std::int32_t port)
    {
        if (transport == Transport::Socket) {
            return {"--transport", "socket", "--port", std::to_string(port), "--game", game, "--no-auto-detect"};
        }
        return {"--game", game, "--no-auto-detect"};
    }
    static std::string NotFound(Transport transport, const std::string& game, std::int32_t port)
    {
        return "No running Creatures engine found (" +
               (transport == Transport::Socket ? "nothing listens on 127.0.0.1 port " + std::to_string(port)
                                               : "tried: " + game) +
               ")";
    }

    // One script on a connection of its own, for checking the world: its
    // reply, or a text in angle brackets saying why there is none.
    std::string Query(const std::string& script) const
    {
        if (transport == Transport::SharedMemory) {
            return QueryEngine(sim->GameName(), script);
        }
        RoveraviDirezudada::SocketConnection connection;
        RoveraviDirezudada::ConnectionSettings settings = connection.GetSettings();
        settings.port = port;
        connection.SetSettings(settings);
        std::string reply;
        std::int32_t code = 0;
        if (!connection.Execute(script, reply, code)) {
            return "<no answer: " + connection.GetStatus().lastError + ">";
        }
        return code == 0 ? reply : "<error " + std::to_string(code) + ": " + reply + ">";
    }

    // The scripts the engine received, without the shared memory's
    // "execute" line.
    std::vector<std::string> Scripts() const { return ReceivedScripts(*sim); }

    Transport Kind() const { return transport; }
    std::int32_t Port() const { return port; }

private:
    Transport transport;
    std::unique_ptr<SimProcess> sim;
    std::int32_t port = 0;
};

}  // namespace Orvanta::Test
