#pragma once

// TCP sockets for talking to a game engine on this computer: addresses and
// their resolution, one stream connection, and a listening socket (the
// stand-in engine's side). Every wait has a time-out in milliseconds; nothing
// blocks longer. posix/PosixSocket.cpp implements this with BSD sockets,
// win32/Win32Socket.cpp with Winsock 2.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RoveraviDirezudada::Os {

// An IPv4 or IPv6 address with a port, in network byte order.
struct SocketAddress {
    bool ipv6 = false;
    std::array<std::uint8_t, 16> bytes{};  // the first 4 for IPv4
    std::uint16_t port = 0;

    friend bool operator==(const SocketAddress&, const SocketAddress&) = default;
};

SocketAddress Ipv4Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port);
SocketAddress Ipv6LoopbackAddress(std::uint16_t port);

// 127.0.0.0/8 or ::1, nothing else (an IPv4-mapped IPv6 address is not).
bool IsLoopback(const SocketAddress& address);

// "127.0.0.1" or "::1", without the port.
std::string AddressText(const SocketAddress& address);

// The addresses of a host: a numeric address as it stands, otherwise those the
// system's resolver gives (duplicates dropped, in the resolver's order). False
// with a reason when there are none.
bool ResolveHost(const std::string& host, std::uint16_t port, std::vector<SocketAddress>& addresses,
                 std::string& error);

enum class SocketResult {
    Done,
    TimedOut,
    Refused,  // nothing listens at the address
    Reset,    // the peer ended the connection abruptly
    Failed,
};

// One TCP connection. Not copyable; closed by its destructor.
class StreamSocket {
public:
    StreamSocket() = default;
    ~StreamSocket();
    StreamSocket(StreamSocket&& other) noexcept;
    StreamSocket& operator=(StreamSocket&& other) noexcept;
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;

    // Connects within the time-out. On anything but Done the socket is closed
    // and `error` holds the system's reason.
    SocketResult Connect(const SocketAddress& address, std::uint32_t timeoutMs, std::string& error);

    // Sends every byte within the time-out.
    SocketResult SendAll(std::string_view data, std::uint32_t timeoutMs, std::string& error);

    // Waits up to the time-out for bytes and stores up to `room` of them;
    // Done with `received` 0 means the peer has closed its side.
    SocketResult Receive(char* buffer, std::size_t room, std::size_t& received, std::uint32_t timeoutMs,
                         std::string& error);

    bool IsOpen() const;
    void Close();

private:
    friend class ListeningSocket;
    std::intptr_t handle = -1;
};

// A socket that accepts connections on one address.
class ListeningSocket {
public:
    ListeningSocket() = default;
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    // Binds and listens; port 0 lets the system pick a free port (Port() then
    // tells which). Another socket already bound to the port is an error.
    bool Listen(const SocketAddress& address, std::string& error);
    std::uint16_t Port() const;

    // Waits up to the time-out for the next connection; Done with `client`
    // open and `peer` its address.
    SocketResult Accept(StreamSocket& client, SocketAddress& peer, std::uint32_t timeoutMs, std::string& error);

    bool IsOpen() const;
    void Close();

private:
    std::intptr_t handle = -1;
    std::uint16_t port = 0;
};

}  // namespace RoveraviDirezudada::Os
