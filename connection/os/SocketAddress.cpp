#include "connection/os/LocalSocket.h"

#include <cstdio>

namespace RoveraviDirezudada::Os {

SocketAddress Ipv4Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port)
{
    SocketAddress address;
    address.bytes[0] = a;
    address.bytes[1] = b;
    address.bytes[2] = c;
    address.bytes[3] = d;
    address.port = port;
    return address;
}

SocketAddress Ipv6LoopbackAddress(std::uint16_t port)
{
    SocketAddress address;
    address.ipv6 = true;
    address.bytes[15] = 1;
    address.port = port;
    return address;
}

bool IsLoopback(const SocketAddress& address)
{
    if (!address.ipv6) {
        return address.bytes[0] == 127;
    }
    for (std::size_t i = 0; i < 15; ++i) {
        if (address.bytes[i] != 0) {
            return false;
        }
    }
    return address.bytes[15] == 1;
}

std::string AddressText(const SocketAddress& address)
{
    char text[64];
    if (!address.ipv6) {
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", address.bytes[0], address.bytes[1], address.bytes[2],
                      address.bytes[3]);
        return text;
    }
    // An IPv4-mapped address as it is usually written.
    bool mapped = address.bytes[10] == 0xff && address.bytes[11] == 0xff;
    for (std::size_t i = 0; i < 10 && mapped; ++i) {
        mapped = address.bytes[i] == 0;
    }
    if (mapped) {
        std::snprintf(text, sizeof text, "::ffff:%u.%u.%u.%u", address.bytes[12], address.bytes[13], address.bytes[14],
                      address.bytes[15]);
        return text;
    }
    // Eight groups without leading zeros, the longest run of two or more zero
    // groups written as "::".
    unsigned groups[8];
    for (std::size_t i = 0; i < 8; ++i) {
        groups[i] = (static_cast<unsigned>(address.bytes[2 * i]) << 8) | address.bytes[2 * i + 1];
    }
    int bestStart = -1;
    int bestLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && groups[j] == 0) {
            ++j;
        }
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j == i ? i + 1 : j;
    }
    std::string result;
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            result += "::";
            i += bestLength - 1;
            continue;
        }
        if (!result.empty() && result.back() != ':') {
            result += ':';
        }
        std::snprintf(text, sizeof text, "%x", groups[i]);
        result += text;
    }
    return result;
}

}  // namespace RoveraviDirezudada::Os
