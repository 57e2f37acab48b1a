#pragma once

// The engine connection over the local TCP socket that the engine's native
// Linux port serves (SocketFraming.h describes the exchange). Only addresses
// of this computer are used: the host must resolve to 127.0.0.0/8 or ::1 and
// to nothing else, or the connection refuses it before connecting anywhere.
//
// Each request has a TCP connection of its own, which the engine closes once
// it has answered. Connect opens the connection the next Execute sends on;
// an Execute without one opens its own. So keepAlive keeps only the logical
// state: the socket of an answered request is spent either way.
//
// Of the settings it uses `port` and `timeoutMs`: connecting, sending and
// receiving each wait at most the time-out (5000 ms when 0 or less), the
// sending and receiving of one request together, so an Execute waits at
// most twice the time-out, as the shared-memory connection does (the mutex,
// then the reply). The game names and `sendExecutePrefix` don't apply: the
// socket has no request-type line, every request is CAOS to run.
//
// No lock of its own: the owner serialises every call. Failures return false
// and leave their message in GetStatus().lastError; an engine's CAOS error
// returns true with result code 1 and the engine's text as the reply.

#include "connection/IConnection.h"
#include "connection/os/LocalSocket.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace RoveraviDirezudada {

class SocketConnection : public IConnection {
public:
    // What ConnectWithRetry waits with and draws its jitter from; by default
    // the system's sleep and rand().
    struct RetryHooks {
        std::function<void(int ms)> sleep;
        std::function<int()> random;
    };

    static constexpr const char* kDefaultHost = "127.0.0.1";
    // The most a request may hold and a reply may bring, as the engine's own
    // buffer holds by default.
    static constexpr std::uint32_t kDefaultBufferSize = 1048576;

    explicit SocketConnection(std::string host = kDefaultHost);
    SocketConnection(std::string host, RetryHooks hooks);
    ~SocketConnection() override;
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    bool Connect() override;
    void Disconnect() override;
    bool IsConnected() const override;
    bool Execute(const std::string& script, std::string& reply, std::int32_t& resultCode) override;
    bool Ping() override;
    bool ConnectWithRetry(int attempts, int firstDelayMs) override;
    ConnectionStatus GetStatus() const override;
    ConnectionSettings GetSettings() const override;
    void SetSettings(const ConnectionSettings& settings) override;
    // The limit of a request and of a reply, in bytes.
    std::uint32_t GetBufferSize() const override;
    std::uint64_t GetLastReplySize() const override;
    void SetKeepAlive(bool keepAlive) override;
    bool GetKeepAlive() const override;
    bool IsRemote() const override;

    // A request that timed out had its TCP connection closed, so its late
    // reply has nowhere to go: the engine writes it to a closed connection and
    // it can never reach a later request, which has a connection of its own.
    // So nothing is ever owed; the engine, busy with the late request, takes
    // the next one once it is done.
    bool OwesReply() const override;
    void SetWaitForOwedReply(bool wait) override;
    bool SettleOwedReply() override;
    // The socket doesn't tell which process serves it: always 0.
    std::uint32_t GetEngineProcessId() const override;

    // The host whose socket is used, a name or a numeric address; replaced
    // only while disconnected, as the settings are.
    const std::string& GetHost() const;
    void SetHost(const std::string& host);
    // The request and reply limit (tests make it small).
    void SetBufferSize(std::uint32_t bytes);

    // ConnectionStatus::kind of this connection.
    static constexpr std::int32_t kKind = 1;

private:
    class ExecuteScope;

    bool CheckedAddresses(std::vector<Os::SocketAddress>& addresses);
    bool OpenSocket();
    bool Exchange(const std::string& request, std::string& received);
    std::string Where() const;
    std::uint32_t EffectiveTimeout() const;
    void ApplyClosingRule(bool wasOpen);

    std::string host;
    ConnectionSettings settings;
    ConnectionStatus status;
    bool connected = false;
    bool insideExecute = false;
    std::uint64_t lastReplySize = 0;
    std::uint32_t bufferSize = kDefaultBufferSize;
    Os::StreamSocket socket;  // opened by Connect, spent by the next Execute
    RetryHooks hooks;
};

}  // namespace RoveraviDirezudada
