/*
 * Builds the pieces of the profile report's date line: the local time as text, a user name taken
 * from the environment, and the join of both with a version string. The three functions share no
 * state and don't call each other, so the caller passes the results of the first two into
 * PreambleLine.
 */
#include "sim/engine/Preamble.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Orvanta::Sim {

std::string FormatLocalDate(std::chrono::system_clock::time_point when)
{
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order. Both fill the caller's struct
    // instead of the C library's shared static one.
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
    // The range checks keep the table lookups in bounds if the conversion left odd values; such a
    // field falls back to index 0.
    const int weekday = parts.tm_wday >= 0 && parts.tm_wday < 7 ? parts.tm_wday : 0;
    const int month = parts.tm_mon >= 0 && parts.tm_mon < 12 ? parts.tm_mon : 0;
    char buffer[64] = {};
    // "%3d" supplies the blank before the day as well as its padding, so day 4 gives "Jan  4".
    // tm_year counts from 1900, so 127 prints as 2027.
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", weekdays[weekday], months[month],
                      parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, parts.tm_year + 1900);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

std::string CurrentUserName()
{
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) {
            continue;
        }
        std::string name;
        // The limit of 64 counts bytes kept, not bytes read, since control characters are skipped.
        // Bytes from 0x80 up pass, which keeps non-ASCII names.
        for (const char* p = value; *p != '\0' && name.size() < 64; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (byte >= 0x20 && byte != 0x7f) {
                name += *p;
            }
        }
        // A variable that is empty or held nothing but control characters counts as unset, and the
        // next one is tried.
        if (!name.empty()) {
            return name;
        }
    }
    return {};
}

std::string PreambleLine(std::string_view date, std::string_view user, std::string_view version)
{
    std::string line;
    line.append(date);
    if (!user.empty()) {
        line.append(" - ").append(user);
    }
    line.append(" - ").append(version);
    return line;
}

}  // namespace Orvanta::Sim
