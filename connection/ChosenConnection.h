#pragma once

// The engine connection of the kind the user chose: one connection, or
// several tried in turn (shared memory, then the socket). A request goes to
// the connection that answered last; when nothing serves that one (its error
// says no engine was found, so nothing was sent) the others are tried, and
// the first that answers is kept. GetStatus().kind tells which answered.
//
// When no connection finds an engine, the error names everything tried, and
// the hint (the caller's: where the game may be instead) follows it.
//
// No lock of its own: the owner serialises every call, as for every
// IConnection.

#include "connection/IConnection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RoveraviDirezudada {

class ChosenConnection : public IConnection {
public:
    // The text added to an error that found no engine anywhere, given the
    // settings looked with; empty to add nothing. Asked at each such failure.
    using NotFoundHint = std::function<std::string(const ConnectionSettings& settings)>;

    // candidates: at least one, in the order they are tried.
    ChosenConnection(std::vector<std::unique_ptr<IConnection>> candidates, NotFoundHint hint);
    ~ChosenConnection() override;
    ChosenConnection(const ChosenConnection&) = delete;
    ChosenConnection& operator=(const ChosenConnection&) = delete;

    bool Connect() override;
    void Disconnect() override;
    bool IsConnected() const override;
    bool Execute(const std::string& script, std::string& reply, std::int32_t& resultCode) override;
    bool Ping() override;
    // Each connection in turn, with all the attempts, until one connects.
    bool ConnectWithRetry(int attempts, int firstDelayMs) override;
    ConnectionStatus GetStatus() const override;
    // The first connection's (the shared memory's, which keeps the game name
    // that worked); SetSettings gives them to every connection.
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

    // True when the message says that no engine was found (and so that
    // nothing was sent).
    static bool IsNotFound(const std::string& message);
    // One message for several "not found" messages: "No running Creatures
    // engine found (A; B)".
    static std::string CombinedNotFound(const std::vector<std::string>& messages);

private:
    // The candidates' indexes, the one that answered last first.
    std::vector<std::size_t> Order() const;
    // After every candidate failed: the message to report.
    void ReportFailures(const std::vector<std::string>& messages);
    // After the single candidate failed: its message with the hint when it
    // found no engine.
    void ReportFailure(IConnection& candidate);

    std::vector<std::unique_ptr<IConnection>> candidates;
    NotFoundHint hint;
    std::size_t current = 0;  // the candidate that answered last (or was tried)
    bool connected = false;
    // A message of this object's own replacing the current candidate's, until
    // the next operation.
    bool ownError = false;
    std::string error;
};

}  // namespace RoveraviDirezudada
