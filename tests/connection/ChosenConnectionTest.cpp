// The connection of the chosen kind: which of its connections a script goes
// to, which is kept, and what is said when none finds an engine.

#include "connection/ChosenConnection.h"
#include "tests/capture/FakeConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace RoveraviDirezudada {

namespace {

using Orvanta::capture_test::FakeAnswer;
using Orvanta::capture_test::FakeConnection;

constexpr const char* kShmNotFound = "No running Creatures engine found (tried: Docking Station, Creatures 3)";
constexpr const char* kSocketNotFound = "No running Creatures engine found (nothing listens on 127.0.0.1 port 20001)";

// Shared memory and the socket in turn, each a fake engine that answers with
// its name or fails with the error set for it.
class Automatic : public ::testing::Test {
protected:
    Automatic()
    {
        std::vector<std::unique_ptr<IConnection>> candidates;
        auto makeFake = [&](std::string& error, const char* name, std::int32_t kind) {
            auto fake = std::make_unique<FakeConnection>([&error, name](const std::string&) {
                return error.empty() ? FakeAnswer::Reply(name) : FakeAnswer::Fail(error);
            });
            fake->status.kind = kind;
            FakeConnection* seen = fake.get();
            candidates.push_back(std::move(fake));
            return seen;
        };
        shm = makeFake(shmError, "shm", 2);
        socket = makeFake(socketError, "socket", 1);
        connection = std::make_unique<ChosenConnection>(std::move(candidates), [this](const ConnectionSettings&) {
            ++hintsAsked;
            return hint;
        });
    }

    std::string Run()
    {
        std::string reply;
        std::int32_t code = 0;
        return connection->Execute("outv wtik", reply, code) ? reply : "<" + connection->GetStatus().lastError + ">";
    }

    std::string shmError;
    std::string socketError;
    std::string hint;
    int hintsAsked = 0;
    FakeConnection* shm = nullptr;
    FakeConnection* socket = nullptr;
    std::unique_ptr<ChosenConnection> connection;
};

TEST_F(Automatic, TriesSharedMemoryFirstThenKeepsTheKindThatAnswered)
{
    EXPECT_EQ(Run(), "shm");
    EXPECT_TRUE(socket->scripts.empty()) << "an answer over shared memory asks the socket nothing";

    shmError = kShmNotFound;
    EXPECT_EQ(Run(), "socket");
    EXPECT_EQ(connection->GetStatus().kind, 1) << "the status tells which kind answered";
    EXPECT_EQ(Run(), "socket");
    EXPECT_EQ(shm->scripts.size(), 2u) << "the socket, having answered, is asked first";

    // The socket's engine ends and one appears in shared memory.
    shmError.clear();
    socketError = kSocketNotFound;
    EXPECT_EQ(Run(), "shm");
    EXPECT_EQ(connection->GetStatus().kind, 2);
    EXPECT_EQ(hintsAsked, 0);
}

TEST_F(Automatic, WhatItSaysWhenNoScriptWasAnswered)
{
    hint = "The game runs under Wine.";
    const struct {
        const char* shm;
        const char* socket;
        const char* said;
        bool socketAsked;
    } cases[] = {
        {kShmNotFound, kSocketNotFound,
         "No running Creatures engine found (tried: Docking Station, Creatures 3; nothing listens on 127.0.0.1 port "
         "20001). The game runs under Wine.",
         true},
        // An engine was found and the script may have reached it: nothing
        // else is tried, and its own words are said.
        {"Timeout waiting for response", "", "Timeout waiting for response", false},
        // A refused host is told, not hidden behind "not found".
        {kShmNotFound, "Refused to connect to 10.0.0.2: the game's socket is used only on this computer",
         "Refused to connect to 10.0.0.2: the game's socket is used only on this computer", true},
    };
    for (const auto& c : cases) {
        shmError = c.shm;
        socketError = c.socket;
        socket->scripts.clear();
        EXPECT_EQ(Run(), "<" + std::string(c.said) + ">");
        EXPECT_EQ(socket->scripts.size(), c.socketAsked ? 1u : 0u) << c.said;
    }
    EXPECT_EQ(hintsAsked, 1) << "the hint only for an engine found nowhere";

    // Connect tries both the same way, and the next success clears the message.
    shmError = kShmNotFound;
    shm->connectError = kShmNotFound;
    socket->connectError = kSocketNotFound;
    EXPECT_FALSE(connection->Connect());
    EXPECT_EQ(connection->GetStatus().lastError.rfind("No running Creatures engine found (tried: Docking Station, "
                                                      "Creatures 3; nothing listens",
                                                      0),
              0u);
    socket->connectError.clear();
    socketError.clear();
    EXPECT_TRUE(connection->Connect());
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_EQ(Run(), "socket");
    EXPECT_EQ(connection->GetStatus().lastError, "");
}

TEST_F(Automatic, SettingsGoToBothAndComeFromSharedMemory)
{
    ConnectionSettings settings;
    settings.port = 20002;
    settings.serverName = "Creatures 3";
    connection->SetSettings(settings);
    EXPECT_EQ(shm->settings.port, 20002);
    EXPECT_EQ(socket->settings.port, 20002);
    shm->settings.serverName = "Docking Station";  // the name that worked
    EXPECT_EQ(connection->GetSettings().serverName, "Docking Station");
}

TEST(ChosenConnection, OneKindAddsTheHintOnlyWhenNoEngineWasFound)
{
    std::string error = kShmNotFound;
    std::vector<std::unique_ptr<IConnection>> candidates;
    candidates.push_back(
        std::make_unique<FakeConnection>([&error](const std::string&) { return FakeAnswer::Fail(error); }));
    ChosenConnection connection(std::move(candidates),
                                [](const ConnectionSettings&) { return std::string("Look under Wine."); });
    std::string reply;
    std::int32_t code = 0;
    EXPECT_FALSE(connection.Execute("outv wtik", reply, code));
    EXPECT_EQ(connection.GetStatus().lastError, std::string(kShmNotFound) + ". Look under Wine.");
    error = "Failed to acquire mutex";
    EXPECT_FALSE(connection.Execute("outv wtik", reply, code));
    EXPECT_EQ(connection.GetStatus().lastError, "Failed to acquire mutex");
}

}  // namespace

}  // namespace RoveraviDirezudada
