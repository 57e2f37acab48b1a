/*
 * Talks to an engine through four named objects of its game: a mutex, a request event, a result
 * event and a shared memory mapping. Connect tries game names until TryCandidate has opened all
 * four. Execute then takes the mutex, lets an answer still owed arrive, writes the script, signals
 * the request event and copies the reply out. ExecuteScope undoes on each way out what the call
 * took, so early returns need no cleanup. The owed record survives a disconnect, but the mark in
 * the result-code field decides whether an answer is really outstanding.
 */
#include "connection/SharedMemoryConnection.h"

#include "connection/SharedHeader.h"
#include "connection/os/Process.h"
#include "platform/Diagnostics.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace RoveraviDirezudada {

namespace {

constexpr std::uint32_t kDefaultTimeoutMs = 5000;
// Reported by GetBufferSize while no view is mapped; the size check in Execute uses the real
// capacity instead.
constexpr std::uint32_t kUnmappedBufferSize = 1048576;
constexpr std::int32_t kPingTimeoutMs = 1000;
constexpr std::int64_t kMaxRetryDelayMs = 10000;
constexpr std::string_view kExecuteLine = "execute\n";
constexpr std::string_view kStillBusyText =
    "The game is still busy with an earlier request and hasn't answered it yet.";

using Orvanta::DiagnosticArea;
using Orvanta::DiagnosticInfo;
using Orvanta::DiagnosticScript;
using Orvanta::DiagnosticWarning;
constexpr DiagnosticArea kArea = DiagnosticArea::Connection;

std::int64_t MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

SharedMemoryConnection::RetryHooks DefaultHooks()
{
    return {[](int ms) { Os::SleepMs(static_cast<std::uint32_t>(ms)); }, [] { return std::rand(); }};
}

}  // namespace

// A point in time some milliseconds ahead, on the steady clock.
class SharedMemoryConnection::Deadline {
public:
    explicit Deadline(std::uint32_t ms) : end(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    std::uint32_t RemainingMs() const
    {
        // Rounded up, so 0.3 ms left counts as 1 ms. Zero therefore means that the deadline has
        // really passed, which the loop in AwaitAnswer relies on when it turns a stale event into
        // a time-out.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        return left.count() <= 0 ? 0 : static_cast<std::uint32_t>(left.count());
    }

private:
    std::chrono::steady_clock::time_point end;
};

const std::vector<std::string>& SharedMemoryConnection::KnownGameNames()
{
    static const std::vector<std::string> knownGameNames = {"Docking Station", "Creatures 3", "Creatures Village",
                                                            "Sea-Monkeys"};
    return knownGameNames;
}

SharedMemoryConnection::SharedMemoryConnection() : SharedMemoryConnection(DefaultHooks()) {}

SharedMemoryConnection::SharedMemoryConnection(RetryHooks retryHooks) : hooks(std::move(retryHooks))
{
    // Either hook may be left empty and gets its default here, so ConnectWithRetry can call both
    // without testing them.
    const RetryHooks defaults = DefaultHooks();
    if (!hooks.sleep) {
        hooks.sleep = defaults.sleep;
    }
    if (!hooks.random) {
        hooks.random = defaults.random;
    }
    status.kind = 2;
}

SharedMemoryConnection::~SharedMemoryConnection()
{
    Disconnect();
}

bool SharedMemoryConnection::Connect()
{
    // An open connection is taken as it stands, without asking whether the engine still runs; Ping
    // or Execute finds that out.
    if (connected) {
        return true;
    }
    status.state = Connecting;
    status.lastError.clear();

    std::vector<std::string> candidates;
    if (!settings.serverName.empty()) {
        candidates.push_back(settings.serverName);
    }
    if (settings.autoDetectGame) {
        for (const std::string& name : KnownGameNames()) {
            // The configured name is already in the list, so it isn't tried twice. With serverName
            // "Creatures 3" the order is Creatures 3, Docking Station, Creatures Village,
            // Sea-Monkeys.
            if (std::find(candidates.begin(), candidates.end(), name) == candidates.end()) {
                candidates.push_back(name);
            }
        }
    }
    if (candidates.empty()) {
        status.state = Failed;
        status.lastError = "No game name configured (set serverName or enable autoDetectGame)";
        DiagnosticWarning(kArea, "shared memory: connect failed: {}", status.lastError);
        return false;
    }
    DiagnosticInfo(kArea, "shared memory: connecting (game name '{}', auto-detect {}; {} name{} to try)",
                   settings.serverName, settings.autoDetectGame ? "on" : "off", candidates.size(),
                   candidates.size() == 1 ? "" : "s");

    std::string tried;
    bool anyMutexFound = false;
    for (const std::string& game : candidates) {
        if (!tried.empty()) {
            tried += ", ";
        }
        tried += game;
        bool mutexFound = false;
        if (TryCandidate(game, mutexFound)) {
            if (game != settings.serverName) {
                DiagnosticInfo(kArea, "shared memory: auto-detection chose '{}'", game);
            }
            // Keeping the name that worked makes the next Connect try it first. It is also the
            // name that an owed answer is recorded under and compared with.
            settings.serverName = game;
            connected = true;
            status.state = Connected;
            DiagnosticInfo(kArea, "shared memory: connected to '{}' (engine process {}, buffer {} bytes)", game,
                           SharedHeader::ReadU32(view, SharedHeader::kProcessIdOffset), Capacity());
            return true;
        }
        anyMutexFound = anyMutexFound || mutexFound;
    }
    status.state = Failed;
    // When some game's mutex was found, TryCandidate has already stored a more exact reason, which
    // must not be overwritten. The general message is kept for the case where no mutex existed at
    // all. ChosenConnection::IsNotFound judges by the message text, so mind it when rewording this
    // one.
    if (!anyMutexFound) {
        status.lastError = "No running Creatures engine found (tried: " + tried + ")";
    }
    DiagnosticWarning(kArea, "shared memory: connect failed: {}", status.lastError);
    return false;
}

// Opens the four objects of one game. On a failure after the mutex was found
// the reason goes to lastError and everything opened for the game is closed.
bool SharedMemoryConnection::TryCandidate(const std::string& game, bool& mutexFound)
{
    // The mutex is the test for a running game. Without it nothing has been opened yet, so this
    // return needs no CloseObjects, and mutexFound stays false for Connect's choice of message.
    if (!mutex.Open(game + "_mutex")) {
        DiagnosticInfo(kArea, "shared memory: '{}': no mutex \"{}_mutex\"", game, game);
        return false;
    }
    mutexFound = true;
    const char* failure = nullptr;
    // The chain stops at the first step that fails, and its order matters: the size of the view is
    // checked before the magic is read from it.
    if (!requestEvent.Open(game + "_request")) {
        failure = "Failed to open request event for '";
    } else if (!resultEvent.Open(game + "_result")) {
        failure = "Failed to open result event for '";
    } else if (!mapping.Open(game + "_mem")) {
        failure = "Failed to open memory mapped file for '";
    } else if (!mapping.Map() || mapping.ViewSize() < SharedHeader::kHeaderSize) {
        // A view too small to hold the header is as useless as none.
        failure = "Failed to map shared memory for '";
    } else if (!SharedHeader::HasMagic(mapping.Data(), mapping.ViewSize())) {
        failure = "Invalid shared memory magic cookie for '";
    }
    if (failure == nullptr) {
        // The view pointer is set only once all checks have passed, and Connect marks the
        // connection open right after. While connected is true, view can therefore be read without
        // a null test.
        view = mapping.Data();
        return true;
    }
    status.lastError = std::string(failure) + game + "'";
    DiagnosticWarning(kArea,
                      "shared memory: '{}': mutex found, then: {} (objects \"{}_request\", \"{}_result\", "
                      "\"{}_mem\"; view {} bytes)",
                      game, status.lastError, game, game, game, mapping.ViewSize());
    // Closed only after the log line above, which still reads the size of the view.
    CloseObjects();
    return false;
}

void SharedMemoryConnection::CloseObjects()
{
    // The pointer is cleared before the memory behind it goes away. This also runs after a
    // TryCandidate that failed halfway, so the Close calls must accept objects that were not
    // opened.
    view = nullptr;
    mapping.Unmap();
    mapping.Close();
    resultEvent.Close();
    requestEvent.Close();
    mutex.Close();
}

void SharedMemoryConnection::Disconnect()
{
    // Returning early leaves the state at Failed after an unsuccessful Connect, so the closing
    // rule at the end of Execute doesn't turn it into Disconnected.
    if (!connected) {
        return;
    }
    CloseObjects();
    connected = false;
    status.state = Disconnected;
}

bool SharedMemoryConnection::IsConnected() const
{
    return connected;
}

std::uint32_t SharedMemoryConnection::EffectiveTimeout() const
{
    return settings.timeoutMs <= 0 ? kDefaultTimeoutMs : static_cast<std::uint32_t>(settings.timeoutMs);
}

std::uint32_t SharedMemoryConnection::Capacity() const
{
    // Read afresh from the header at each call and cut to the mapped size. Needs a mapped view, so
    // GetBufferSize tests for one first.
    return SharedHeader::Capacity(SharedHeader::ReadU32(view, SharedHeader::kBufferSizeOffset), mapping.ViewSize());
}

// After Execute the connection stays open only when keepAlive is set and it
// was already open on entry.
void SharedMemoryConnection::ApplyClosingRule(bool wasOpen)
{
    // A caller who wants a lasting connection has to call Connect first: an Execute that had to
    // open the connection closes it again, even with keepAlive set.
    if (!(settings.keepAlive && wasOpen)) {
        Disconnect();
    }
}

// The state one Execute holds: the inside-Execute flag, the engine mutex once
// acquired, and the closing rule, all undone on every way out.
class SharedMemoryConnection::ExecuteScope {
public:
    // wasOpen is taken here, so the scope must be created before Execute calls Connect; otherwise
    // a connection opened just for this request would look like one that was open before.
    explicit ExecuteScope(SharedMemoryConnection& owner) : connection(owner), wasOpen(owner.connected)
    {
        connection.insideExecute = true;
    }
    ~ExecuteScope()
    {
        // The mutex is released before the disconnect, because Disconnect closes the mutex object
        // itself. The inside-Execute flag is cleared last, when nothing of the call is left to
        // undo.
        ReleaseMutex();
        if (disconnect) {
            connection.Disconnect();
        } else {
            connection.ApplyClosingRule(wasOpen);
        }
        connection.insideExecute = false;
    }
    ExecuteScope(const ExecuteScope&) = delete;
    ExecuteScope& operator=(const ExecuteScope&) = delete;

    bool AcquireMutex(std::uint32_t timeoutMs)
    {
        const Os::MutexWait acquired = connection.mutex.Wait(timeoutMs);
        if (acquired == Os::MutexWait::Abandoned) {
            DiagnosticWarning(kArea, "shared memory: the engine mutex was abandoned by a client that ended; taken");
        } else if (acquired == Os::MutexWait::Failed) {
            DiagnosticWarning(kArea, "shared memory: waiting for the engine mutex failed");
        }
        // An abandoned mutex is owned by the waiter just like an acquired one, so it has to be
        // released too. What the ended client left behind shows in the result-code mark, which is
        // checked before anything is sent.
        holdsMutex = acquired == Os::MutexWait::Acquired || acquired == Os::MutexWait::Abandoned;
        return holdsMutex;
    }
    void ReleaseMutex()
    {
        // The flag makes a second call harmless: Execute releases early on some paths, and the
        // destructor calls this again.
        if (holdsMutex) {
            connection.mutex.Release();
            holdsMutex = false;
        }
    }
    // The engine is gone: close the connection whatever the closing rule says.
    void DisconnectAlways() { disconnect = true; }

private:
    SharedMemoryConnection& connection;
    bool wasOpen;
    bool holdsMutex = false;
    bool disconnect = false;
};

bool SharedMemoryConnection::Execute(const std::string& script, std::string& reply, std::int32_t& resultCode)
{
    // Checked before the scope exists. An inner scope would otherwise clear the flag on its way
    // out and might close the connection that the outer call is still using.
    if (insideExecute) {
        status.lastError = "Reentrant call to Execute() detected - nested calls are not allowed";
        DiagnosticWarning(kArea, "shared memory: {}", status.lastError);
        return false;
    }
    ExecuteScope scope(*this);

    if (!connected && !Connect()) {
        return false;
    }

    const std::uint32_t timeout = EffectiveTimeout();
    const auto start = std::chrono::steady_clock::now();
    DiagnosticInfo(kArea, "shared memory: execute {} on '{}' (time-out {} ms)", DiagnosticScript{script},
                   settings.serverName, timeout);
    // This wait has a time-out of its own, and the deadline below starts only after it. With 5000
    // ms a call can thus take up to about 10 seconds: 5 for the mutex and 5 for the answers.
    if (!scope.AcquireMutex(timeout)) {
        status.lastError = "Failed to acquire mutex";
        DiagnosticWarning(kArea, "shared memory: the engine mutex of '{}' wasn't free within {} ms",
                          settings.serverName, timeout);
        return false;
    }
    const std::uint32_t pid = SharedHeader::ReadU32(view, SharedHeader::kProcessIdOffset);
    engineProcessId = pid;

    // An answer still owed to an earlier request and this request's own
    // answer share one time-out: the command ends when it runs out.
    const Deadline deadline(timeout);
    // With waitForOwed off the wait is 0 ms, which still looks once whether the answer has come.
    // Until this returns Settled the data area belongs to the earlier request and must not be
    // written.
    switch (AwaitOwedReply(pid, waitForOwed ? timeout : 0)) {
    case OwedOutcome::Settled:
        break;
    case OwedOutcome::StillOwed:
        status.lastError = std::string(kStillBusyText);
        DiagnosticWarning(kArea, "shared memory: not sent: {}", status.lastError);
        return false;
    case OwedOutcome::EngineEnded:
        status.lastError = "Engine process has exited";
        DiagnosticWarning(kArea, "shared memory: engine process {} ended before the request was sent", pid);
        // The objects belong to an engine that has ended, so keepAlive must not hold them open;
        // the next Execute connects anew.
        scope.DisconnectAlways();
        return false;
    }

    std::string request;
    if (settings.sendExecutePrefix) {
        request.reserve(kExecuteLine.size() + script.size() + 1);
        request = kExecuteLine;
    }
    request += script;
    // The terminating zero is part of the request and counts in both the size check and the length
    // field. A capacity of 1048576 thus takes a script of up to 1048575 bytes, or 1048567 with the
    // 8-byte prefix.
    request += '\0';

    const std::uint32_t capacity = Capacity();
    if (static_cast<std::uint64_t>(request.size()) > capacity) {
        scope.ReleaseMutex();
        status.lastError = "Script too large for buffer";
        DiagnosticWarning(kArea, "shared memory: {} ({} bytes with its end, buffer {} bytes)", status.lastError,
                          request.size(), capacity);
        return false;
    }

    // Data, length and mark must all be in place before the request event is set, since the engine
    // may start reading at once. The mark is written last of the three, so a request refused
    // earlier leaves no answer owed.
    std::memcpy(view + SharedHeader::kHeaderSize, request.data(), request.size());
    SharedHeader::WriteU32(view, SharedHeader::kDataLengthOffset, static_cast<std::uint32_t>(request.size()));
    SharedHeader::WriteU32(view, SharedHeader::kResultCodeOffset,
                           static_cast<std::uint32_t>(SharedHeader::kUnansweredResultCode));

    // Clears a signal left by an earlier answer. It has to come before Set: resetting afterwards
    // could wipe out the answer to this very request.
    resultEvent.Reset();
    requestEvent.Set();

    // Only what the owed answer left of the time-out remains: if that took 3000 of 5000 ms, this
    // request gets about 2000.
    switch (AwaitAnswer(pid, deadline.RemainingMs())) {
    case Answer::Answered:
        break;
    case Answer::EngineEnded:
        scope.ReleaseMutex();
        status.lastError = "Engine process has exited";
        DiagnosticWarning(kArea, "shared memory: engine process {} ended without answering (after {} ms)", pid,
                          MsSince(start));
        scope.DisconnectAlways();
        return false;
    case Answer::None:
        // The engine still answers later; the mark in the shared memory tells
        // every client, this one included, to let it before sending.
        scope.ReleaseMutex();
        owed = OwedReply{settings.serverName, pid};
        status.lastError = "Timeout waiting for response";
        DiagnosticWarning(kArea,
                          "shared memory: no answer from '{}' within the time-out ({} ms); the answer is owed and "
                          "waited for before the next request",
                          settings.serverName, MsSince(start));
        return false;
    }

    // The mutex is still held here, and the scope releases it only on return. The text points into
    // the shared memory, where the next client would write its request over it, so it must be
    // copied first.
    const SharedHeader::Reply answer = SharedHeader::ReadReply(view, mapping.ViewSize());
    // The engine has already answered the script at this point, so sending it again would be a
    // second request. The reply and resultCode arguments stay untouched, as on the other failure
    // paths.
    if (answer.cut) {
        status.lastError =
            "The game's reply didn't fit its shared memory (" + std::to_string(capacity) + " bytes) and was cut short.";
        DiagnosticWarning(kArea, "shared memory: reply refused: {} (result code {})", status.lastError,
                          answer.resultCode);
        return false;
    }
    DiagnosticInfo(kArea, "shared memory: reply of {} bytes, result code {}, after {} ms", answer.text.size(),
                   answer.resultCode, MsSince(start));
    reply.assign(answer.text);
    resultCode = answer.resultCode;
    status.lastReply = reply;
    lastReplySize = answer.text.size();
    return true;
}

bool SharedMemoryConnection::RequestUnanswered() const
{
    // The engine's result codes are 0 or 1, so a real answer can't be mistaken for the mark.
    return static_cast<std::int32_t>(SharedHeader::ReadU32(view, SharedHeader::kResultCodeOffset)) ==
           SharedHeader::kUnansweredResultCode;
}

// Waits up to waitMs for the engine to answer the request in the data area:
// its result event, once the engine has written over the mark. Called with
// the engine mutex held.
SharedMemoryConnection::Answer SharedMemoryConnection::AwaitAnswer(std::uint32_t pid, std::uint32_t waitMs)
{
    const Deadline deadline(waitMs);
    // Starts as Failed, so a process that couldn't be opened skips the loop and goes straight to
    // the probe below.
    Os::EventOrProcessWait waited = Os::EventOrProcessWait::Failed;
    Os::ProcessHandle process;
    const bool opened = process.OpenForWait(pid);
    if (opened) {
        for (;;) {
            // The remaining time is worked out again on each round, so stale events can't stretch
            // the wait beyond waitMs. With waitMs 0 the event is still looked at once.
            waited = Os::WaitForEventOrProcess(resultEvent, process, deadline.RemainingMs());
            // The event answers the request only once the engine has written
            // over the mark: one left set by an earlier request's late answer,
            // set after this request's Reset, is not this request's.
            if (waited != Os::EventOrProcessWait::Event || !RequestUnanswered()) {
                break;
            }
            if (deadline.RemainingMs() == 0) {
                waited = Os::EventOrProcessWait::Timeout;
                break;
            }
        }
        process.Close();
    }
    // The loop lets Event through only when the mark is gone, so the answer is in the data area by
    // now.
    if (waited == Os::EventOrProcessWait::Event) {
        return Answer::Answered;
    }
    if (waited == Os::EventOrProcessWait::ProcessEnded) {
        DiagnosticInfo(kArea, "shared memory: engine process {} ended while the answer was awaited", pid);
        return Answer::EngineEnded;
    }
    // An ended process may still open (a zombie, or a handle that someone
    // keeps), so the probe asks whether it still runs, not whether it opens.
    const Os::ProcessProbe probe = Os::ProbeProcess(pid);
    DiagnosticInfo(kArea, "shared memory: {} (time-out {} ms); engine process {} {}",
                   !opened ? "the engine process couldn't be opened to wait on"
                           : (waited == Os::EventOrProcessWait::Timeout ? "no answer" : "the wait failed"),
                   waitMs, pid,
                   probe == Os::ProcessProbe::Running ? "still runs"
                   : probe == Os::ProcessProbe::Ended ? "has ended"
                                                      : "wasn't found");
    // A process that isn't found counts as ended too. None is left for an engine that still runs
    // and may answer later.
    if (probe != Os::ProcessProbe::Running) {
        return Answer::EngineEnded;
    }
    return Answer::None;
}

// Before a request: waits up to waitMs for the answer that a request sent
// earlier, by this connection or any other client in any process, still
// owes, and drops it. Called with the engine mutex held, so no other client
// can slip a request in between.
SharedMemoryConnection::OwedOutcome SharedMemoryConnection::AwaitOwedReply(std::uint32_t pid, std::uint32_t waitMs)
{
    // A restarted engine has the same game name but another process id, so both are compared.
    if (owed && (owed->game != settings.serverName || owed->pid != pid)) {
        // Another engine answers under this name now: it owes nothing.
        owed.reset();
    }
    // The mark is tested even when this object has nothing recorded, because another client's
    // request may be the one unanswered. In the same way a recorded debt is dropped once the mark
    // is gone.
    if (!RequestUnanswered()) {
        if (owed) {
            DiagnosticInfo(kArea, "shared memory: the answer owed by '{}' had come; dropped", owed->game);
        }
        owed.reset();
        return OwedOutcome::Settled;
    }
    DiagnosticInfo(kArea, "shared memory: an earlier request to '{}' is still unanswered; waiting up to {} ms",
                   settings.serverName, waitMs);
    switch (AwaitAnswer(pid, waitMs)) {
    case Answer::Answered:
        DiagnosticInfo(kArea, "shared memory: the owed answer came and was dropped");
        owed.reset();
        return OwedOutcome::Settled;
    case Answer::EngineEnded:
        owed.reset();
        return OwedOutcome::EngineEnded;
    case Answer::None:
        break;
    }
    // The answer may have come with its event taken by a client that doesn't
    // know the mark: the field says whether the engine has answered.
    if (!RequestUnanswered()) {
        DiagnosticInfo(kArea, "shared memory: the owed answer had come (its event taken by another client)");
        owed.reset();
        return OwedOutcome::Settled;
    }
    // Recorded whoever sent the request, so OwesReply also reports an answer owed to another
    // client. The game and process id let a later call see whether it still concerns the same
    // engine.
    owed = OwedReply{settings.serverName, pid};
    DiagnosticInfo(kArea, "shared memory: the owed answer still hasn't come");
    return OwedOutcome::StillOwed;
}

bool SharedMemoryConnection::OwesReply() const
{
    return owed.has_value();
}

void SharedMemoryConnection::SetWaitForOwedReply(bool wait)
{
    waitForOwed = wait;
}

bool SharedMemoryConnection::SettleOwedReply()
{
    // With nothing owed this returns true without touching the engine. During an Execute an owed
    // answer gives false, because a second scope would disturb the one in use.
    if (!owed || insideExecute) {
        return !owed;
    }
    // Borrowed from Execute for its cleanup: it releases the mutex and closes a connection that
    // was opened only for this check.
    ExecuteScope scope(*this);
    if (!connected && !Connect()) {
        // No engine under the name any more: nothing can answer.
        DiagnosticInfo(kArea, "shared memory: owed answer dropped: the engine is gone");
        owed.reset();
        return true;
    }
    // Without waiting: another client that holds the mutex settles the
    // answer itself before it sends.
    if (!scope.AcquireMutex(0)) {
        status.lastError = "Failed to acquire mutex";
        DiagnosticInfo(kArea, "shared memory: owed answer not settled: another client holds the engine mutex");
        return false;
    }
    const std::uint32_t pid = SharedHeader::ReadU32(view, SharedHeader::kProcessIdOffset);
    switch (AwaitOwedReply(pid, 0)) {
    case OwedOutcome::Settled:
        return true;
    case OwedOutcome::StillOwed:
        status.lastError = std::string(kStillBusyText);
        return false;
    case OwedOutcome::EngineEnded:
        scope.DisconnectAlways();
        // An ended engine can't answer any more, so the debt counts as settled, and AwaitOwedReply
        // has already cleared the record.
        return true;
    }
    return true;
}

std::uint32_t SharedMemoryConnection::GetEngineProcessId() const
{
    return engineProcessId;
}

bool SharedMemoryConnection::Ping()
{
    // Doesn't connect by itself: a closed connection is simply a failed ping.
    if (!connected) {
        return false;
    }
    const std::int32_t previous = settings.timeoutMs;
    // Execute reads its time-out from the settings, so the shorter one is put there for this call
    // and the caller's value is restored afterwards. It covers the mutex wait as well as the
    // answer.
    settings.timeoutMs = kPingTimeoutMs;
    std::string reply;
    std::int32_t code = -1;
    const bool answered = Execute("outs \"ping\"", reply, code);
    settings.timeoutMs = previous;
    if (answered && code != 0) {
        DiagnosticWarning(kArea, "shared memory: ping answered with result code {}", code);
    }
    return answered && code == 0;
}

bool SharedMemoryConnection::ConnectWithRetry(int attempts, int firstDelayMs)
{
    if (attempts <= 0) {
        return false;
    }
    std::int64_t delay = firstDelayMs;
    for (int i = 1; i <= attempts; ++i) {
        DiagnosticInfo(kArea, "shared memory: connection attempt {} of {}", i, attempts);
        if (Connect()) {
            // An attempt counts only when the engine also answers a ping. The ping goes through
            // Execute and its closing rule, so with keepAlive off the connection is closed again
            // when this returns true; the next Execute reopens it.
            if (Ping()) {
                return true;
            }
            Disconnect();
        }
        if (i < attempts) {
            const std::int64_t r = hooks.random() % 500;
            // Spreads the delay by -250 to +249 ms with the default hook, so 1000 gives a wait of
            // 750 to 1249 ms. A small delay can come out at zero or below, and then the next
            // attempt follows at once.
            const std::int64_t wait = delay + r - 250;
            if (wait > 0) {
                DiagnosticInfo(kArea, "shared memory: next attempt in {} ms", wait);
                hooks.sleep(static_cast<int>(std::min<std::int64_t>(wait, INT_MAX)));
            }
            // Doubled after each failure up to the limit: 1000, 2000, 4000, 8000, then 10000 ms.
            // The first delay is used as given, even above the limit, and the lower bound keeps a
            // negative one from growing without end.
            delay = std::clamp<std::int64_t>(delay * 2, INT_MIN, kMaxRetryDelayMs);
        }
    }
    return false;
}

ConnectionStatus SharedMemoryConnection::GetStatus() const
{
    return status;
}

ConnectionSettings SharedMemoryConnection::GetSettings() const
{
    return settings;
}

void SharedMemoryConnection::SetSettings(const ConnectionSettings& newSettings)
{
    // Ignored without an error while connected, because serverName has to keep naming the game
    // whose objects are open. Disconnect first to change the settings; keepAlive alone can be
    // changed at any time through SetKeepAlive.
    if (connected) {
        return;
    }
    settings = newSettings;
}

std::uint32_t SharedMemoryConnection::GetBufferSize() const
{
    return view == nullptr ? kUnmappedBufferSize : Capacity();
}

std::uint64_t SharedMemoryConnection::GetLastReplySize() const
{
    // The size of the last reply that was accepted; a failed or cut one leaves the earlier value,
    // as it does with lastReply in the status.
    return lastReplySize;
}

void SharedMemoryConnection::SetKeepAlive(bool keepAlive)
{
    settings.keepAlive = keepAlive;
}

bool SharedMemoryConnection::GetKeepAlive() const
{
    return settings.keepAlive;
}

bool SharedMemoryConnection::IsRemote() const
{
    return false;
}

}  // namespace RoveraviDirezudada
