#pragma once

// The request log of --log: one line per request received, the request bytes
// (up to its zero byte, the "execute" line included) with '\' written as
// "\\", line feed as "\n", carriage return as "\r", tab as "\t" and every
// other byte below 0x20, 0x7f and above as "\xHH" (upper-case hex). Each line
// is flushed at once, so another process can read it while the engine runs.

#include <cstdio>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

std::string EscapeRequest(std::string_view request);

// The inverse of EscapeRequest; sequences it never writes are kept as they
// stand.
std::string UnescapeRequest(std::string_view line);

class RequestLog {
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Opens the file for appending; false with a reason in `error`.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file != nullptr; }

    void Append(std::string_view request);

private:
    std::FILE* file = nullptr;
};

}  // namespace Orvanta::Sim
