#pragma once

#include "connection/IConnection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta {

namespace capture_test {

// What the fake engine does with one script.
struct FakeAnswer {
    bool answered = true;  // false: Execute fails with `error` as the last error
    std::string reply;
    std::int32_t resultCode = 0;
    std::string error;

    static FakeAnswer Reply(std::string text, std::int32_t code = 0)
    {
        FakeAnswer answer;
        answer.reply = std::move(text);
        answer.resultCode = code;
        return answer;
    }
    static FakeAnswer Fail(std::string lastError)
    {
        FakeAnswer answer;
        answer.answered = false;
        answer.error = std::move(lastError);
        return answer;
    }
};

// A connection whose engine is a function from script to answer. It records
// every script it is asked to execute. It behaves like the shared-memory
// connection with keepAlive off: Connect leaves it open, every Execute closes it.
class FakeConnection final : public RoveraviDirezudada::IConnection {
public:
    using Engine = std::function<FakeAnswer(const std::string& script)>;

    explicit FakeConnection(Engine engineFunction) : engine(std::move(engineFunction)) {}

    bool Connect() override
    {
        ++connectCalls;
        status.lastError.clear();
        if (onConnect) {
            onConnect();
        }
        if (!connectError.empty()) {
            status.lastError = connectError;
            return false;
        }
        connected = true;
        return true;
    }
    void Disconnect() override
    {
        ++disconnectCalls;
        connected = false;
    }
    bool IsConnected() const override { return connected; }
    bool Execute(const std::string& script, std::string& reply, std::int32_t& resultCode) override
    {
        scripts.push_back(script);
        connected = false;
        const FakeAnswer answer = engine(script);
        if (!answer.answered) {
            status.lastError = answer.error;
            return false;
        }
        reply = answer.reply;
        resultCode = answer.resultCode;
        return true;
    }
    bool Ping() override { return true; }
    bool ConnectWithRetry(int, int) override { return Connect(); }
    RoveraviDirezudada::ConnectionStatus GetStatus() const override { return status; }
    RoveraviDirezudada::ConnectionSettings GetSettings() const override { return settings; }
    void SetSettings(const RoveraviDirezudada::ConnectionSettings& newSettings) override { settings = newSettings; }
    std::uint32_t GetBufferSize() const override { return 1048576; }
    std::uint64_t GetLastReplySize() const override { return 0; }
    void SetKeepAlive(bool keepAlive) override { settings.keepAlive = keepAlive; }
    bool GetKeepAlive() const override { return settings.keepAlive; }
    bool IsRemote() const override { return false; }
    bool OwesReply() const override { return owesReply; }
    void SetWaitForOwedReply(bool wait) override { waitForOwedReply = wait; }
    bool SettleOwedReply() override
    {
        ++settleCalls;
        owesReply = false;
        return true;
    }
    std::uint32_t GetEngineProcessId() const override { return engineProcessId; }

    Engine engine;
    std::vector<std::string> scripts;
    std::string connectError;  // non-empty: Connect fails with it
    std::function<void()> onConnect;
    bool connected = false;
    int connectCalls = 0;
    int disconnectCalls = 0;
    bool owesReply = false;        // what OwesReply answers
    bool waitForOwedReply = true;  // what SetWaitForOwedReply last set
    int settleCalls = 0;
    std::uint32_t engineProcessId = 4242;
    RoveraviDirezudada::ConnectionSettings settings;
    RoveraviDirezudada::ConnectionStatus status;
};

}  // namespace capture_test

}  // namespace Orvanta
