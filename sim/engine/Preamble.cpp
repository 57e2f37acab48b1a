#include "sim/engine/Preamble.h"

#include <cstdlib>
#include <ctime>

namespace Orvanta::Sim {

std::string FormatLocalDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
    char buffer[32] = {};
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return std::string(buffer, length);
}

std::string CurrentUserName()
{
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) {
            continue;
        }
        std::string name;
        for (const char* p = value; *p != '\0' && name.size() < 64; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (byte >= 0x20 && byte != 0x7f) {
                name += *p;
            }
        }
        if (!name.empty()) {
            return name;
        }
    }
    return "unknown";
}

std::string PreambleLine(std::string_view date, std::string_view user, std::string_view version)
{
    std::string line;
    line.append(date).append(" - ").append(user).append(" - ").append(version);
    return line;
}

}  // namespace Orvanta::Sim
