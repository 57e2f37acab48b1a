#include "connection/os/LocalSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RoveraviDirezudada::Os {

namespace {

std::string SystemText(int code)
{
    return std::strerror(code);
}

socklen_t ToSockaddr(const SocketAddress& address, sockaddr_storage& storage)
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
    return false;
}

bool SetNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

int OpenSocket(bool ipv6)
{
    const int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd >= 0 && !SetNonBlocking(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits for the events on one descriptor; 1 ready, 0 timed out, -1 failed.
int WaitFor(int fd, short events, std::uint32_t timeoutMs)
{
    pollfd entry{fd, events, 0};
    while (true) {
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7fffffff)));
        if (ready >= 0 || errno != EINTR) {
            return ready < 0 ? -1 : ready;
        }
    }
}

SocketResult FromErrno(int code)
{
    switch (code) {
    case ECONNREFUSED:
        return SocketResult::Refused;
    case ECONNRESET:
    case EPIPE:
        return SocketResult::Reset;
    case ETIMEDOUT:
        return SocketResult::TimedOut;
    default:
        return SocketResult::Failed;
    }
}

}  // namespace

bool ResolveHost(const std::string& host, std::uint16_t port, std::vector<SocketAddress>& addresses, std::string& error)
{
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code == EAI_NONAME) {
        hints.ai_flags = 0;
        code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    }
    if (code != 0) {
        error = code == EAI_SYSTEM ? SystemText(errno) : ::gai_strerror(code);
        return false;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        SocketAddress address;
        if (entry->ai_addr != nullptr && FromSockaddr(entry->ai_addr, address)) {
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
    other.handle = -1;
}

StreamSocket& StreamSocket::operator=(StreamSocket&& other) noexcept
{
    if (this != &other) {
        Close();
        handle = other.handle;
        other.handle = -1;
    }
    return *this;
}

bool StreamSocket::IsOpen() const
{
    return handle >= 0;
}

void StreamSocket::Close()
{
    if (handle >= 0) {
        ::close(static_cast<int>(handle));
        handle = -1;
    }
}

SocketResult StreamSocket::Connect(const SocketAddress& address, std::uint32_t timeoutMs, std::string& error)
{
    Close();
    const int fd = OpenSocket(address.ipv6);
    if (fd < 0) {
        error = SystemText(errno);
        return SocketResult::Failed;
    }
    handle = fd;
    sockaddr_storage storage;
    const socklen_t length = ToSockaddr(address, storage);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
        return SocketResult::Done;
    }
    if (errno != EINPROGRESS && errno != EINTR) {
        const int code = errno;
        error = SystemText(code);
        Close();
        return FromErrno(code);
    }
    const int ready = WaitFor(fd, POLLOUT, timeoutMs);
    if (ready <= 0) {
        const int code = errno;
        error = ready == 0 ? "timed out" : SystemText(code);
        Close();
        return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
    }
    int code = 0;
    socklen_t codeLength = sizeof code;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &codeLength) != 0) {
        code = errno;
    }
    if (code != 0) {
        error = SystemText(code);
        Close();
        return FromErrno(code);
    }
    return SocketResult::Done;
}

SocketResult StreamSocket::SendAll(std::string_view data, std::uint32_t timeoutMs, std::string& error)
{
    if (handle < 0) {
        error = "not connected";
        return SocketResult::Failed;
    }
    const int fd = static_cast<int>(handle);
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t wrote = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            const int code = errno;
            error = SystemText(code);
            return FromErrno(code);
        }
        // The time-out bounds each wait; the caller's deadline bounds the whole.
        const int ready = WaitFor(fd, POLLOUT, timeoutMs);
        if (ready <= 0) {
            error = ready == 0 ? "timed out" : SystemText(errno);
            return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
        }
    }
    return SocketResult::Done;
}

SocketResult StreamSocket::Receive(char* buffer, std::size_t room, std::size_t& received, std::uint32_t timeoutMs,
                                   std::string& error)
{
    received = 0;
    if (handle < 0) {
        error = "not connected";
        return SocketResult::Failed;
    }
    const int fd = static_cast<int>(handle);
    while (true) {
        const ssize_t got = ::recv(fd, buffer, room, 0);
        if (got >= 0) {
            received = static_cast<std::size_t>(got);
            return SocketResult::Done;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            const int code = errno;
            error = SystemText(code);
            return FromErrno(code);
        }
        const int ready = WaitFor(fd, POLLIN, timeoutMs);
        if (ready <= 0) {
            error = ready == 0 ? "timed out" : SystemText(errno);
            return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
        }
        timeoutMs = 0;  // ready now: the next recv returns at once
    }
}

ListeningSocket::~ListeningSocket()
{
    Close();
}

bool ListeningSocket::IsOpen() const
{
    return handle >= 0;
}

std::uint16_t ListeningSocket::Port() const
{
    return port;
}

void ListeningSocket::Close()
{
    if (handle >= 0) {
        ::close(static_cast<int>(handle));
        handle = -1;
    }
    port = 0;
}

bool ListeningSocket::Listen(const SocketAddress& address, std::string& error)
{
    Close();
    const int fd = OpenSocket(address.ipv6);
    if (fd < 0) {
        error = SystemText(errno);
        return false;
    }
    // A port left in TIME_WAIT by an earlier run may be bound again; a port
    // that another socket listens on still may not.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_storage storage;
    const socklen_t length = ToSockaddr(address, storage);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&storage), length) != 0 || ::listen(fd, 16) != 0) {
        error = SystemText(errno);
        ::close(fd);
        return false;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    SocketAddress actual;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0 ||
        !FromSockaddr(reinterpret_cast<const sockaddr*>(&bound), actual)) {
        error = SystemText(errno);
        ::close(fd);
        return false;
    }
    handle = fd;
    port = actual.port;
    return true;
}

SocketResult ListeningSocket::Accept(StreamSocket& client, SocketAddress& peer, std::uint32_t timeoutMs,
                                     std::string& error)
{
    client.Close();
    if (handle < 0) {
        error = "not listening";
        return SocketResult::Failed;
    }
    const int fd = static_cast<int>(handle);
    const int ready = WaitFor(fd, POLLIN, timeoutMs);
    if (ready <= 0) {
        error = ready == 0 ? "timed out" : SystemText(errno);
        return ready == 0 ? SocketResult::TimedOut : SocketResult::Failed;
    }
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const int accepted = ::accept4(fd, reinterpret_cast<sockaddr*>(&from), &fromLength, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (accepted < 0) {
        // A client that gave up between the poll and the accept.
        const int code = errno;
        error = SystemText(code);
        return code == EAGAIN || code == EWOULDBLOCK || code == ECONNABORTED || code == EINTR ? SocketResult::TimedOut
                                                                                              : SocketResult::Failed;
    }
    if (!FromSockaddr(reinterpret_cast<const sockaddr*>(&from), peer)) {
        peer = SocketAddress{};
    }
    client.handle = accepted;
    return SocketResult::Done;
}

}  // namespace RoveraviDirezudada::Os
