/*
 * Carries each script to the engine and its reply back over a short-lived TCP connection. Execute
 * frames the script through SocketFraming, checks it against bufferSize, makes sure a socket is
 * open, lets Exchange send and read until the engine closes, then judges whether the text is an
 * error. Two states are kept apart: `connected` is the logical state callers see, while `socket`
 * may already be spent, so Execute checks both. ExecuteScope ends each run that gets past the
 * reentrancy check by closing the socket and applying keepAlive. A false return from Execute
 * leaves the caller's reply and result code untouched.
 */
#include "connection/SocketConnection.h"

#include "connection/SocketFraming.h"
#include "connection/os/Process.h"
#include "platform/Diagnostics.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

namespace RoveraviDirezudada {

namespace {

constexpr std::uint32_t kDefaultTimeoutMs = 5000;
constexpr std::int32_t kPingTimeoutMs = 1000;
constexpr std::int64_t kMaxRetryDelayMs = 10000;
constexpr std::size_t kReceiveChunk = 65536;

using Orvanta::DiagnosticArea;
using Orvanta::DiagnosticInfo;
using Orvanta::DiagnosticScript;
using Orvanta::DiagnosticWarning;
using Orvanta::IsDiagnosticsOn;
constexpr DiagnosticArea kArea = DiagnosticArea::Connection;

std::int64_t MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

SocketConnection::RetryHooks DefaultHooks()
{
    return {[](int ms) { Os::SleepMs(static_cast<std::uint32_t>(ms)); }, [] { return std::rand(); }};
}

bool IsLocalhostName(const std::string& host)
{
    if (host.size() != 9) {
        return false;
    }
    // Only A to Z are folded, so the answer doesn't depend on the locale.
    std::string lower;
    for (const char c : host) {
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower == "localhost";
}

// What is left of a wait that ends at `deadline`, at least 1 ms until it has
// passed, 0 after.
class Deadline {
public:
    explicit Deadline(std::uint32_t ms) : end(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    std::uint32_t Left() const
    {
        // Rounded up, so a last 0.3 ms counts as 1 and not as 0, which OpenSocket and Exchange
        // take for an expired wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        return left.count() <= 0 ? 0 : static_cast<std::uint32_t>(std::min<long long>(left.count(), UINT32_MAX));
    }

private:
    // On the steady clock, so a change of the system's time neither shortens nor stretches a wait.
    std::chrono::steady_clock::time_point end;
};

}  // namespace

SocketConnection::SocketConnection(std::string socketHost) : SocketConnection(std::move(socketHost), DefaultHooks()) {}

SocketConnection::SocketConnection(std::string socketHost, RetryHooks retryHooks)
    : host(std::move(socketHost)), hooks(std::move(retryHooks))
{
    // Each missing hook is filled on its own, since calling an empty std::function throws; a
    // caller may replace one and keep the other default.
    const RetryHooks defaults = DefaultHooks();
    if (!hooks.sleep) {
        hooks.sleep = defaults.sleep;
    }
    if (!hooks.random) {
        hooks.random = defaults.random;
    }
    status.kind = kKind;
}

SocketConnection::~SocketConnection()
{
    Disconnect();
}

std::string SocketConnection::Where() const
{
    return host + " port " + std::to_string(settings.port);
}

std::uint32_t SocketConnection::EffectiveTimeout() const
{
    // Read afresh for each wait, which is how Ping's temporary time-out takes effect.
    return settings.timeoutMs <= 0 ? kDefaultTimeoutMs : static_cast<std::uint32_t>(settings.timeoutMs);
}

// The addresses to try, once the host and port are known to be this
// computer's. "localhost" means the two loopback addresses, whatever a hosts
// file says; a numeric address stands as it is; any other name is looked up.
bool SocketConnection::CheckedAddresses(std::vector<Os::SocketAddress>& addresses)
{
    addresses.clear();
    if (host.empty()) {
        status.lastError = "No host configured for the game's socket";
        return false;
    }
    if (settings.port <= 0 || settings.port > 65535) {
        status.lastError = "The game's TCP port must be from 1 to 65535 (it is " + std::to_string(settings.port) + ")";
        return false;
    }
    // The range check above makes this cast exact; without it 65537 would turn into port 1.
    const auto port = static_cast<std::uint16_t>(settings.port);
    if (IsLocalhostName(host)) {
        addresses = {Os::Ipv4Address(127, 0, 0, 1, port), Os::Ipv6LoopbackAddress(port)};
        return true;
    }
    std::string why;
    if (!Os::ResolveHost(host, port, addresses, why)) {
        status.lastError = "Couldn't find the address of '" + host + "': " + why;
        return false;
    }
    // One address outside loopback refuses the whole name, even if the others would do, and the
    // list is emptied so that no part of it is used.
    for (const Os::SocketAddress& address : addresses) {
        if (!Os::IsLoopback(address)) {
            const std::string text = Os::AddressText(address);
            status.lastError = "Refused to connect to " + (text == host ? text : "'" + host + "' (" + text + ")") +
                               ": the game's socket is used only on this computer, at a loopback address "
                               "(127.0.0.0/8 or ::1)";
            addresses.clear();
            return false;
        }
    }
    return true;
}

// Opens a TCP connection to the first address that takes one.
bool SocketConnection::OpenSocket()
{
    std::vector<Os::SocketAddress> addresses;
    if (!CheckedAddresses(addresses)) {
        return false;
    }
    // One deadline spans all addresses: with 5000 ms, a first address that takes 2000 ms leaves
    // 3000 for the next, and one that uses it all up ends the loop with the rest untried.
    const Deadline deadline(EffectiveTimeout());
    // Of the addresses' outcomes the clearest tells: one that refused says
    // that nothing listens there (the other may be an address family this
    // computer lacks), then a time-out, then the first other failure.
    bool refused = false;
    bool timedOut = false;
    std::string failure;
    for (const Os::SocketAddress& address : addresses) {
        std::string why;
        // Left can fall to 0 between the check at the end of the loop and this call, so the wait
        // passed on is held at 1 ms or more.
        const Os::SocketResult result = socket.Connect(address, std::max<std::uint32_t>(deadline.Left(), 1), why);
        if (IsDiagnosticsOn()) {
            DiagnosticInfo(kArea, "socket: {}: {}", Os::AddressText(address),
                           result == Os::SocketResult::Done       ? "connected"
                           : result == Os::SocketResult::Refused  ? "refused"
                           : result == Os::SocketResult::TimedOut ? "timed out"
                                                                  : why);
        }
        if (result == Os::SocketResult::Done) {
            return true;
        }
        refused = refused || result == Os::SocketResult::Refused;
        timedOut = timedOut || result == Os::SocketResult::TimedOut;
        if (failure.empty()) {
            failure = why;
        }
        if (deadline.Left() == 0) {
            break;
        }
    }
    if (refused) {
        status.lastError = "No running Creatures engine found (nothing listens on " + Where() + ")";
    } else if (timedOut) {
        status.lastError = "Timeout connecting to the game's socket (" + Where() + ")";
    } else {
        status.lastError = "Couldn't connect to the game's socket (" + Where() + "): " + failure;
    }
    return false;
}

bool SocketConnection::Connect()
{
    if (connected) {
        return true;
    }
    status.state = Connecting;
    // Execute on a connection that is already up doesn't clear an older message, so lastError
    // tells something only after a call has returned false.
    status.lastError.clear();
    if (IsDiagnosticsOn()) {
        DiagnosticInfo(kArea, "socket: connecting to {} (time-out {} ms)", Where(), EffectiveTimeout());
    }
    if (!OpenSocket()) {
        status.state = Failed;
        DiagnosticWarning(kArea, "socket: connect failed: {}", status.lastError);
        return false;
    }
    connected = true;
    status.state = Connected;
    return true;
}

void SocketConnection::Disconnect()
{
    // Returning early also keeps the Failed state of a Connect that didn't succeed: the closing
    // rule calls this after such an Execute, and Disconnected would otherwise replace it.
    if (!connected) {
        return;
    }
    socket.Close();
    connected = false;
    status.state = Disconnected;
}

bool SocketConnection::IsConnected() const
{
    return connected;
}

// The logical connection outlives an Execute only if keepAlive is on and it was up beforehand. One
// that Execute opened for itself is closed again, even with keepAlive on.
void SocketConnection::ApplyClosingRule(bool wasOpen)
{
    if (!(settings.keepAlive && wasOpen)) {
        Disconnect();
    }
}

// Brackets one Execute so that every return path cleans up. It notes `connected` before Execute
// may call Connect, because the closing rule needs the earlier state. The socket is closed here
// explicitly, since with keepAlive on the rule leaves it alone.
class SocketConnection::ExecuteScope {
public:
    explicit ExecuteScope(SocketConnection& owner) : connection(owner), wasOpen(owner.connected)
    {
        connection.insideExecute = true;
    }
    ~ExecuteScope()
    {
        // The request's TCP connection is spent whatever happened.
        connection.socket.Close();
        connection.ApplyClosingRule(wasOpen);
        connection.insideExecute = false;
    }
    ExecuteScope(const ExecuteScope&) = delete;
    ExecuteScope& operator=(const ExecuteScope&) = delete;

private:
    SocketConnection& connection;
    bool wasOpen;
};

// Sends the request and reads until the engine closes the connection, all
// within one time-out.
bool SocketConnection::Exchange(const std::string& request, std::string& received)
{
    const Deadline deadline(EffectiveTimeout());
    std::string why;
    Os::SocketResult result = socket.SendAll(request, std::max<std::uint32_t>(deadline.Left(), 1), why);
    std::string chunk(kReceiveChunk, '\0');
    while (result == Os::SocketResult::Done) {
        // Each Receive gets only what is left of the shared deadline, so an engine that sends a
        // few bytes at a time can't restart the wait with each piece.
        const std::uint32_t left = deadline.Left();
        if (left == 0) {
            result = Os::SocketResult::TimedOut;
            break;
        }
        std::size_t got = 0;
        result = socket.Receive(chunk.data(), chunk.size(), got, left, why);
        if (result != Os::SocketResult::Done) {
            break;
        }
        // A successful receive of no bytes means that the engine closed its side, which is the
        // only mark of a complete reply. An engine that closes without sending anything thus gives
        // an empty reply, not a failure.
        if (got == 0) {
            return true;
        }
        // One zero byte at the end may follow a reply of the full limit.
        if (received.size() + got > static_cast<std::size_t>(bufferSize) + 1) {
            status.lastError = "The game's reply was larger than its buffer (" + std::to_string(bufferSize) +
                               " bytes) and was refused.";
            DiagnosticWarning(kArea, "socket: {}", status.lastError);
            return false;
        }
        received.append(chunk.data(), got);
    }
    // Reached only with a result other than Done. Bytes already received are dropped, as a reply
    // without its close can't be known to be whole.
    switch (result) {
    case Os::SocketResult::TimedOut:
        status.lastError = "Timeout waiting for response";
        break;
    case Os::SocketResult::Reset:
        status.lastError = "The game closed the connection without answering (it may have ended)";
        break;
    default:
        status.lastError = "Lost the connection to the game's socket (" + Where() + "): " + why;
        break;
    }
    DiagnosticWarning(kArea, "socket: {} ({} bytes received)", status.lastError, received.size());
    return false;
}

bool SocketConnection::Execute(const std::string& script, std::string& reply, std::int32_t& resultCode)
{
    // Checked before the scope is made: a nested call's scope would close the outer request's
    // socket and clear insideExecute when it ended.
    if (insideExecute) {
        status.lastError = "Reentrant call to Execute() detected - nested calls are not allowed";
        DiagnosticWarning(kArea, "socket: {}", status.lastError);
        return false;
    }
    ExecuteScope scope(*this);

    const auto start = std::chrono::steady_clock::now();
    if (IsDiagnosticsOn()) {
        DiagnosticInfo(kArea, "socket: execute {} on {} (time-out {} ms)", DiagnosticScript{script}, Where(),
                       EffectiveTimeout());
    }
    const std::optional<std::string> request = SocketFraming::BuildRequest(script);
    if (!request) {
        status.lastError = "The script holds \"rscr\", which ends a request on the game's socket, so it can't be sent";
        DiagnosticWarning(kArea, "socket: not sent: {}", status.lastError);
        return false;
    }
    // The extra byte leaves room for a terminating zero, so with a buffer of 1048576 bytes the
    // script and its request ending may take 1048575 together.
    if (request->size() + 1 > bufferSize) {
        status.lastError = "Script too large for buffer";
        DiagnosticWarning(kArea, "socket: {} ({} bytes with its end, buffer {} bytes)", status.lastError,
                          request->size() + 1, bufferSize);
        return false;
    }
    if (!connected && !Connect()) {
        return false;
    }
    // Needed when keepAlive held the logical connection up while the previous Execute spent its
    // socket. After a fresh Connect the socket is still open and this is passed over.
    if (!socket.IsOpen() && !OpenSocket()) {
        DiagnosticWarning(kArea, "socket: connect failed: {}", status.lastError);
        return false;
    }
    std::string received;
    if (!Exchange(*request, received)) {
        return false;
    }
    // The engine may send the zero byte that ends the text in its buffer.
    if (!received.empty() && received.back() == '\0') {
        received.pop_back();
    }
    // Exchange lets one byte more than the limit through for the zero. With a limit of 100, 101
    // bytes ending in zero shrink to 100 and pass, while 101 bytes of text are refused here.
    if (received.size() > bufferSize) {
        status.lastError =
            "The game's reply was larger than its buffer (" + std::to_string(bufferSize) + " bytes) and was refused.";
        DiagnosticWarning(kArea, "socket: {}", status.lastError);
        return false;
    }
    resultCode = SocketFraming::IsErrorReply(received, *request) ? 1 : 0;
    DiagnosticInfo(kArea, "socket: reply of {} bytes, result code {}, after {} ms", received.size(), resultCode,
                   MsSince(start));
    // The copy must come before the move, which leaves `received` without a dependable value; the
    // size is therefore taken from `reply`.
    reply = received;
    status.lastReply = std::move(received);
    lastReplySize = reply.size();
    return true;
}

bool SocketConnection::OwesReply() const
{
    return false;
}

// The choice is ignored, since there is never an owed reply to wait for.
void SocketConnection::SetWaitForOwedReply(bool) {}

bool SocketConnection::SettleOwedReply()
{
    return true;
}

std::uint32_t SocketConnection::GetEngineProcessId() const
{
    return 0;
}

// Sends a small script through Execute under a 1000 ms time-out and puts the configured one back
// whatever the outcome. An error reply counts as a failed ping. As it is a full Execute, it
// replaces the last reply and its size, and with keepAlive off it ends by disconnecting.
bool SocketConnection::Ping()
{
    if (!connected) {
        return false;
    }
    const std::int32_t previous = settings.timeoutMs;
    settings.timeoutMs = kPingTimeoutMs;
    std::string reply;
    std::int32_t code = -1;
    const bool answered = Execute("outs \"ping\"", reply, code);
    settings.timeoutMs = previous;
    if (answered && code != 0) {
        DiagnosticWarning(kArea, "socket: ping answered with result code {}", code);
    }
    return answered && code == 0;
}

bool SocketConnection::ConnectWithRetry(int attempts, int firstDelayMs)
{
    if (attempts <= 0) {
        return false;
    }
    // Held in 64 bits so that doubling a first delay near INT_MAX can't overflow.
    std::int64_t delay = firstDelayMs;
    for (int i = 1; i <= attempts; ++i) {
        DiagnosticInfo(kArea, "socket: connection attempt {} of {}", i, attempts);
        if (Connect()) {
            if (Ping()) {
                return true;
            }
            Disconnect();
        }
        if (i < attempts) {
            const std::int64_t r = hooks.random() % 500;
            // The jitter runs from -250 to +249 ms for a non-negative random number. With a delay
            // of 1000 and a draw of 600, r is 100 and the wait 850 ms. A result of 0 or less means
            // trying again at once.
            const std::int64_t wait = delay + r - 250;
            if (wait > 0) {
                DiagnosticInfo(kArea, "socket: next attempt in {} ms", wait);
                hooks.sleep(static_cast<int>(std::min<std::int64_t>(wait, INT_MAX)));
            }
            // The cap applies from the second delay on: 8000 is followed by 10000, and a first
            // delay of 20000 is used as given before dropping to 10000.
            delay = std::clamp<std::int64_t>(delay * 2, INT_MIN, kMaxRetryDelayMs);
        }
    }
    return false;
}

ConnectionStatus SocketConnection::GetStatus() const
{
    return status;
}

ConnectionSettings SocketConnection::GetSettings() const
{
    return settings;
}

void SocketConnection::SetSettings(const ConnectionSettings& newSettings)
{
    // Ignored without a message while connected, so callers must disconnect first for new settings
    // to count.
    if (connected) {
        return;
    }
    settings = newSettings;
}

std::uint32_t SocketConnection::GetBufferSize() const
{
    return bufferSize;
}

std::uint64_t SocketConnection::GetLastReplySize() const
{
    return lastReplySize;
}

// Unlike SetSettings, this works while connected; the closing rule reads it when an Execute ends,
// so it governs even the current connection.
void SocketConnection::SetKeepAlive(bool keepAlive)
{
    settings.keepAlive = keepAlive;
}

bool SocketConnection::GetKeepAlive() const
{
    return settings.keepAlive;
}

bool SocketConnection::IsRemote() const
{
    return false;
}

const std::string& SocketConnection::GetHost() const
{
    return host;
}

void SocketConnection::SetHost(const std::string& newHost)
{
    if (!connected) {
        host = newHost;
    }
}

void SocketConnection::SetBufferSize(std::uint32_t bytes)
{
    // Takes effect at once, connected or not, and a limit of 0 is raised to 1.
    bufferSize = std::max<std::uint32_t>(bytes, 1);
}

}  // namespace RoveraviDirezudada
