/*
 * Gives the program TCP sockets with timeouts on top of Winsock. Sockets opened or accepted here
 * are put into non-blocking mode; an operation that would block waits in WaitFor, which uses
 * select, and then goes on or reports a timeout. ResolveHost turns a host name into addresses for
 * Connect, and Listen followed by Accept fills a StreamSocket for the other side. Winsock error
 * codes become a SocketResult for the caller's logic and a readable text for its messages. A
 * handle of -1 marks a closed socket.
 */
#include "connection/os/LocalSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace RoveraviDirezudada::Os {

namespace {

// Winsock is started once, on first use, and left running until the process
// ends.
bool StartWinsock(std::string& error)
{
    // Threads that arrive together wait here for the first one's startup. The code it got is kept,
    // so after a failure later calls report the same error and don't try again.
    static std::once_flag once;
    static int startCode = 0;
    std::call_once(once, [] {
        WSADATA data;
        startCode = ::WSAStartup(MAKEWORD(2, 2), &data);
    });
    if (startCode != 0) {
        error = "Winsock could not start (error " + std::to_string(startCode) + ")";
        return false;
    }
    return true;
}

std::string SystemText(int code)
{
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // into the pointer, hence the cast. The buffer must be released with LocalFree, after the text
    // has been copied.
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    if (text != nullptr) {
        ::LocalFree(text);
    }
    // System messages end in a line break, which would split the caller's message.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
        result.pop_back();
    }
    // A code without a system text still gives the caller something to show, such as "error
    // 12345".
    if (result.empty()) {
        result = "error " + std::to_string(code);
    }
    return result;
}

// Fills storage for either address family and returns the length that connect and bind need for
// it. The address bytes are copied as they are, already in network order; the port alone is
// converted.
int ToSockaddr(const SocketAddress& address, sockaddr_storage& storage)
{
    std::memset(&storage, 0, sizeof storage);
    if (address.ipv6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(address.port);
        std::memcpy(&in6->sin6_addr, address.bytes.data(), 16);
        return sizeof(sockaddr_in6);
    }
    auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(address.port);
    std::memcpy(&in4->sin_addr, address.bytes.data(), 4);
    return sizeof(sockaddr_in);
}

bool FromSockaddr(const sockaddr* raw, SocketAddress& address)
{
    // Starting from a fresh address keeps the bytes that an IPv4 address doesn't fill at their
    // defaults, so two equal IPv4 addresses also compare equal in ResolveHost.
    address = SocketAddress{};
    if (raw->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(raw);
        address.ipv6 = true;
        std::memcpy(address.bytes.data(), &in6->sin6_addr, 16);
        address.port = ntohs(in6->sin6_port);
        return true;
    }
    if (raw->sa_family == AF_INET) {
        const auto* in4 = reinterpret_cast<const sockaddr_in*>(raw);
        std::memcpy(address.bytes.data(), &in4->sin_addr, 4);
        address.port = ntohs(in4->sin_port);
        return true;
    }
    // The address has been reset by now; callers decide what an unknown family means for them.
    return false;
}

SOCKET AsSocket(std::intptr_t handle)
{
    return static_cast<SOCKET>(handle);
}

bool SetNonBlocking(SOCKET s)
{
    u_long nonBlocking = 1;
    // The header's FIONBIO is an unsigned value for a signed parameter.
    return ::ioctlsocket(s, static_cast<long>(FIONBIO), &nonBlocking) == 0;
}

// Returns a TCP socket that is already non-blocking, or INVALID_SOCKET. Child processes don't
// inherit it, so they can't hold a connection or port open after it is closed here.
SOCKET OpenSocket(bool ipv6)
{
    const SOCKET s = ::WSASocketW(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                  WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        return s;
    }
    if (!SetNonBlocking(s)) {
        ::closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

enum class Readiness { Read, Write };

// 1 ready, 0 timed out, -1 failed. A failed connect shows in the except set.
int WaitFor(SOCKET s, Readiness readiness, std::uint32_t timeoutMs)
{
    fd_set read;
    fd_set write;
    fd_set except;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&except);
    // The socket goes into one of the two sets, and into the except set as well, so that a failed
    // connect ends the wait early instead of using up the timeout.
    FD_SET(s, readiness == Readiness::Read ? &read : &write);
    FD_SET(s, &except);
    timeval wait;
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 s and 500000 µs.
    wait.tv_sec = static_cast<long>(timeoutMs / 1000);
    wait.tv_usec = static_cast<long>((timeoutMs % 1000) * 1000);
    // Winsock ignores the first argument. The result counts entries over the sets, so one socket
    // may count twice; hence the test for more than zero.
    const int ready = ::select(0, &read, &write, &except, &wait);
    return ready == SOCKET_ERROR ? -1 : (ready > 0 ? 1 : 0);
}

// Keeps apart the outcomes a caller may treat differently: nobody listening, a connection that
// broke, and a timeout of the system's own. Other codes become Failed.
SocketResult FromCode(int code)
{
    switch (code) {
    case WSAECONNREFUSED:
        return SocketResult::Refused;
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
        return SocketResult::Reset;
    case WSAETIMEDOUT:
        return SocketResult::TimedOut;
    default:
        return SocketResult::Failed;
    }
}

}  // namespace

bool ResolveHost(const std::string& host, std::uint16_t port, std::vector<SocketAddress>& addresses, std::string& error)
{
    addresses.clear();
    if (!StartWinsock(error)) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The host is first read as a literal address, which needs no name lookup. Only when it isn't
    // one does the second call ask the resolver.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code == EAI_NONAME) {
        hints.ai_flags = 0;
        code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    }
    if (code != 0) {
        error = SystemText(code);
        return false;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        SocketAddress address;
        if (entry->ai_addr != nullptr && FromSockaddr(entry->ai_addr, address)) {
            // The lookup was made without a service name, so the port is filled in here, before
            // the duplicate check compares whole addresses.
            address.port = port;
            if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
                addresses.push_back(address);
            }
        }
    }
    ::freeaddrinfo(found);
    if (addresses.empty()) {
        error = "no IPv4 or IPv6 address";
        return false;
    }
    return true;
}

StreamSocket::~StreamSocket()
{
    Close();
}

StreamSocket::StreamSocket(StreamSocket&& other) noexcept : handle(other.handle)
{
    // Ownership moves over; otherwise both destructors would close the same socket.
    other.handle = -1;
}

StreamSocket& StreamSocket::operator=(StreamSocket&& other) noexcept
{
    // Without this test, assigning a socket to itself would close it and lose the handle.
    if (this != &other) {
        Close();
        handle = other.handle;
        other.handle = -1;
    }
    return *this;
}

bool StreamSocket::IsOpen() const
{
    return handle != -1;
}

void StreamSocket::Close()
{
    if (handle != -1) {
        ::closesocket(AsSocket(handle));
        handle = -1;
    }
}

// Starts a non-blocking connect, waits until it is settled, then asks the socket how it went. A
// connection held before is closed first, and a failed attempt leaves the object closed.
SocketResult StreamSocket::Connect(const SocketAddress& address, std::uint32_t timeoutMs, std::string& error)
{
    Close();
    if (!StartWinsock(error)) {
        return SocketResult::Failed;
    }
    const SOCKET s = OpenSocket(address.ipv6);
    if (s == INVALID_SOCKET) {
        error = SystemText(::WSAGetLastError());
        return SocketResult::Failed;
    }
    // Stored before the attempt, so that Close can release the socket on the failure paths below.
    handle = static_cast<std::intptr_t>(s);
    sockaddr_storage storage;
    const int length = ToSockaddr(address, storage);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
        return SocketResult::Done;
    }
    // Read right away, since later calls, Close among them, can overwrite the last error.
    int code = ::WSAGetLastError();
    if (code != WSAEWOULDBLOCK) {
        error = SystemText(code);
        Close();
        return FromCode(code);
    }
    const int ready = WaitFor(s, Readiness::Write, timeoutMs);
    if (ready <= 0) {
        error = ready == 0 ? "timed out" : SystemText(::WSAGetLastError());
        Close();
        return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
    }
    // Being ready only means that the attempt is over, as a failed connect also ends the wait.
    // SO_ERROR tells which it was: 0 for connected, otherwise the reason.
    code = 0;
    int codeLength = sizeof code;
    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&code), &codeLength) != 0) {
        code = ::WSAGetLastError();
    }
    if (code != 0) {
        error = SystemText(code);
        Close();
        return FromCode(code);
    }
    return SocketResult::Done;
}

// Sends until the whole of data is handed to the system, waiting whenever its send buffer is full.
// The timeout applies to each wait, not to the whole call, and after a failure part of the data
// may already have gone out.
SocketResult StreamSocket::SendAll(std::string_view data, std::uint32_t timeoutMs, std::string& error)
{
    if (handle == -1) {
        error = "not connected";
        return SocketResult::Failed;
    }
    const SOCKET s = AsSocket(handle);
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send takes an int length, so pieces are capped at 1 MiB: 2.5 MiB goes out in at least
        // three calls.
        const int chunk = static_cast<int>(std::min<std::size_t>(data.size() - sent, 1 << 20));
        const int wrote = ::send(s, data.data() + sent, chunk, 0);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
            continue;
        }
        const int code = ::WSAGetLastError();
        if (wrote == SOCKET_ERROR && code != WSAEWOULDBLOCK) {
            error = SystemText(code);
            return FromCode(code);
        }
        const int ready = WaitFor(s, Readiness::Write, timeoutMs);
        if (ready <= 0) {
            error = ready == 0 ? "timed out" : SystemText(::WSAGetLastError());
            return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
        }
    }
    return SocketResult::Done;
}

SocketResult StreamSocket::Receive(char* buffer, std::size_t room, std::size_t& received, std::uint32_t timeoutMs,
                                   std::string& error)
{
    received = 0;
    if (handle == -1) {
        error = "not connected";
        return SocketResult::Failed;
    }
    const SOCKET s = AsSocket(handle);
    const int chunk = static_cast<int>(std::min<std::size_t>(room, 1 << 20));
    while (true) {
        const int got = ::recv(s, buffer, chunk, 0);
        // A result of 0 is no error: with room above zero it means the peer has finished sending.
        // The caller sees Done with received at 0.
        if (got >= 0) {
            received = static_cast<std::size_t>(got);
            return SocketResult::Done;
        }
        const int code = ::WSAGetLastError();
        if (code != WSAEWOULDBLOCK) {
            error = SystemText(code);
            return FromCode(code);
        }
        const int ready = WaitFor(s, Readiness::Read, timeoutMs);
        if (ready <= 0) {
            error = ready == 0 ? "timed out" : SystemText(::WSAGetLastError());
            return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
        }
        // The one full wait is spent. If the next recv would still block, the following wait
        // merely polls, so the call can't run to a multiple of the timeout.
        timeoutMs = 0;
    }
}

ListeningSocket::~ListeningSocket()
{
    Close();
}

bool ListeningSocket::IsOpen() const
{
    return handle != -1;
}

std::uint16_t ListeningSocket::Port() const
{
    return port;
}

void ListeningSocket::Close()
{
    if (handle != -1) {
        ::closesocket(AsSocket(handle));
        handle = -1;
    }
    port = 0;
}

// The handle and port are stored once every step has worked. Until then the socket is held in a
// local variable and closed by hand on failure, so the object stays closed.
bool ListeningSocket::Listen(const SocketAddress& address, std::string& error)
{
    Close();
    if (!StartWinsock(error)) {
        return false;
    }
    const SOCKET s = OpenSocket(address.ipv6);
    if (s == INVALID_SOCKET) {
        error = SystemText(::WSAGetLastError());
        return false;
    }
    // No other socket may bind the same port while this one listens.
    const BOOL exclusive = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    sockaddr_storage storage;
    const int length = ToSockaddr(address, storage);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&storage), length) != 0 || ::listen(s, 16) != 0) {
        // The text is made before closesocket, which may change the last error.
        error = SystemText(::WSAGetLastError());
        ::closesocket(s);
        return false;
    }
    sockaddr_storage bound{};
    int boundLength = sizeof bound;
    SocketAddress actual;
    // Asks for the port really bound: when address.port is 0 the system picks a free one, and
    // Port() must report that.
    if (::getsockname(s, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0 ||
        !FromSockaddr(reinterpret_cast<const sockaddr*>(&bound), actual)) {
        error = SystemText(::WSAGetLastError());
        ::closesocket(s);
        return false;
    }
    handle = static_cast<std::intptr_t>(s);
    port = actual.port;
    return true;
}

SocketResult ListeningSocket::Accept(StreamSocket& client, SocketAddress& peer, std::uint32_t timeoutMs,
                                     std::string& error)
{
    // The client is closed even when no connection comes, so the caller never mistakes an old one
    // for a new one.
    client.Close();
    if (handle == -1) {
        error = "not listening";
        return SocketResult::Failed;
    }
    const SOCKET s = AsSocket(handle);
    const int ready = WaitFor(s, Readiness::Read, timeoutMs);
    if (ready <= 0) {
        error = ready == 0 ? "timed out" : SystemText(::WSAGetLastError());
        return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
    }
    sockaddr_storage from{};
    int fromLength = sizeof from;
    const SOCKET accepted = ::accept(s, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (accepted == INVALID_SOCKET) {
        const int code = ::WSAGetLastError();
        error = SystemText(code);
        // The peer may have gone away between the wait and accept. That says nothing against the
        // listening socket, so it is reported like a timeout and the caller can simply accept
        // again.
        return code == WSAEWOULDBLOCK || code == WSAECONNRESET ? SocketResult::TimedOut : SocketResult::Failed;
    }
    SetNonBlocking(accepted);
    if (!FromSockaddr(reinterpret_cast<const sockaddr*>(&from), peer)) {
        peer = SocketAddress{};
    }
    client.handle = static_cast<std::intptr_t>(accepted);
    return SocketResult::Done;
}

}  // namespace RoveraviDirezudada::Os
