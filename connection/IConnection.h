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
};

}  // namespace RoveraviDirezudada
