#pragma once

#include "connection/ConnectionSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace RoveraviDirezudada {

// A line to a running engine that executes CAOS scripts. The operations keep
// this order; implementations report failures through GetStatus().lastError.
class IConnection {
public:
    virtual ~IConnection() = default;
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool Execute(const std::string& script, std::string& reply, std::int32_t& resultCode) = 0;
    virtual bool Ping() = 0;
    virtual bool ConnectWithRetry(int attempts, int firstDelayMs) = 0;
    virtual ConnectionStatus GetStatus() const = 0;
    virtual ConnectionSettings GetSettings() const = 0;
    virtual void SetSettings(const ConnectionSettings& settings) = 0;
    virtual std::uint32_t GetBufferSize() const = 0;
    virtual std::uint64_t GetLastReplySize() const = 0;
    virtual void SetKeepAlive(bool keepAlive) = 0;
    virtual bool GetKeepAlive() const = 0;
    // Answered with false by every implementation so far.
    virtual bool IsRemote() const = 0;

    // A request the engine took but didn't answer in time leaves its reply
    // owed: the engine still answers it later. The request stays marked
    // unanswered in the engine's shared memory, so before its next request
    // every client, in this process or any other, waits (within its time-out)
    // for that reply and throws it away: no request ever reads an earlier
    // one's reply. If it is still owed the new request fails, unsent, with a
    // message saying so. OwesReply tells whether this connection last found
    // its engine owing a reply.
    virtual bool OwesReply() const = 0;
    // When false, a still-owed reply fails the next request without waiting
    // again (for a caller that has just waited out a full time-out).
    virtual void SetWaitForOwedReply(bool wait) = 0;
    // Throws away an owed reply that has come by now, without waiting for one
    // that hasn't (the engine's next client settles that). True when nothing
    // is owed any more.
    virtual bool SettleOwedReply() = 0;
    // The engine's process id as the header gave it at the last request; 0
    // before any.
    virtual std::uint32_t GetEngineProcessId() const = 0;
};

}  // namespace RoveraviDirezudada
