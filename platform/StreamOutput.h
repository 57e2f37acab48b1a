#pragma once

#include "platform/FileResult.h"

#include <cstdint>
#include <string>
#include <string_view>

// Devices and pipes are written in place, as streams: they can't be replaced
// and hold no earlier contents to keep. That covers a FIFO, /dev/null,
// /dev/stdout and the rest of /dev here, and NUL, CON or a named pipe on
// Windows.

namespace Orvanta {

// True when the UTF-8 path leads to a device or a pipe.
bool IsStreamTarget(const std::string& pathUtf8);

class StreamOutput {
public:
    StreamOutput() = default;
    ~StreamOutput();
    StreamOutput(const StreamOutput&) = delete;
    StreamOutput& operator=(const StreamOutput&) = delete;

    // Opens the device or pipe for writing. A pipe that nobody reads is
    // refused at once instead of waiting for a reader; one that has a reader
    // keeps it, since the pipe stays open until Write.
    FileResult Open(const std::string& pathUtf8);

    // Writes every byte, then closes.
    FileResult Write(std::string_view bytes);

    bool IsOpen() const { return handle != kNone; }

private:
    void Close() noexcept;

    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle = kNone;  // a descriptor, or a Windows handle
    std::string path;              // as opened, for the diagnostic log
};

}  // namespace Orvanta
