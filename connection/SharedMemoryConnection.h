#pragma once

// The engine connection over the engine's shared-memory script interface:
// four named objects formed from the game name (mutex, request event, result
// event, file mapping) and one mapped area through which a script goes in and
// the engine's reply comes back. See SharedHeader.h for the area's layout.
//
// No lock of its own: the owner serialises every call. Failures return false
// and leave their message in GetStatus().lastError.

#include "connection/IConnection.h"
#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/SharedMapping.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace RoveraviDirezudada {

class SharedMemoryConnection : public IConnection {
public:
    // What ConnectWithRetry waits with and draws its jitter from; by default
    // the system's sleep and rand().
    struct RetryHooks {
        std::function<void(int ms)> sleep;
        std::function<int()> random;
    };

    SharedMemoryConnection();
    explicit SharedMemoryConnection(RetryHooks hooks);
    ~SharedMemoryConnection() override;
    SharedMemoryConnection(const SharedMemoryConnection&) = delete;
    SharedMemoryConnection& operator=(const SharedMemoryConnection&) = delete;

    bool Connect() override;
    void Disconnect() override;
    bool IsConnected() const override;
    bool Execute(const std::string& script, std::string& reply, std::int32_t& resultCode) override;
    bool Ping() override;
    bool ConnectWithRetry(int attempts, int firstDelayMs) override;
    ConnectionStatus GetStatus() const override;
    ConnectionSettings GetSettings() const override;
    void SetSettings(const ConnectionSettings& settings) override;
    std::uint32_t GetBufferSize() const override;
    std::uint64_t GetLastReplySize() const override;
    void SetKeepAlive(bool keepAlive) override;
    bool GetKeepAlive() const override;
    bool IsRemote() const override;
    bool OwesReply() const override;
    void SetWaitForOwedReply(bool wait) override;
    bool SettleOwedReply() override;
    std::uint32_t GetEngineProcessId() const override;

    // The games tried by auto-detection, in order.
    static const std::vector<std::string>& KnownGameNames();

private:
    class ExecuteScope;
    class Deadline;

    // A request that the engine took and hadn't answered when the wait ran
    // out. The engine answers it later, writing over whatever the data area
    // then holds and setting the result event, so nothing new may be sent to
    // the same engine before that has happened. The shared memory keeps the
    // request marked unanswered for every client; this copy only tells the
    // owner (OwesReply) that its engine is still busy.
    struct OwedReply {
        std::string game;
        std::uint32_t pid = 0;
    };
    enum class OwedOutcome { Settled, StillOwed, EngineEnded };
    enum class Answer { Answered, None, EngineEnded };

    OwedOutcome AwaitOwedReply(std::uint32_t pid, std::uint32_t waitMs);
    Answer AwaitAnswer(std::uint32_t pid, std::uint32_t waitMs);
    bool RequestUnanswered() const;
    bool TryCandidate(const std::string& game, bool& mutexFound);
    void CloseObjects();
    void ApplyClosingRule(bool wasOpen);
    std::uint32_t Capacity() const;
    std::uint32_t EffectiveTimeout() const;

    Os::NamedMutex mutex;
    Os::NamedEvent requestEvent;
    Os::NamedEvent resultEvent;
    Os::SharedMapping mapping;
    std::uint8_t* view = nullptr;

    ConnectionSettings settings;
    ConnectionStatus status;
    bool connected = false;
    bool insideExecute = false;
    std::uint64_t lastReplySize = 0;
    std::uint32_t engineProcessId = 0;
    std::optional<OwedReply> owed;
    bool waitForOwed = true;

    RetryHooks hooks;
};

}  // namespace RoveraviDirezudada
