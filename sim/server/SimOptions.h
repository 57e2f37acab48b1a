#pragma once

// The command line of orvanta-sim (documented in sim/README.md).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta::Sim {

inline constexpr std::size_t kDefaultBufferSize = 1048576;
inline constexpr std::size_t kMaxBufferSize = std::size_t{256} << 20;
inline constexpr std::uint32_t kMaxTickRate = 1000;

struct SimOptions {
    std::string game = "Docking Station";
    std::string worldFile;  // empty: the built-in world
    std::uint64_t seed = 20010;
    std::uint32_t tickRate = 20;
    std::optional<std::string> worldName;
    std::string edition = "english";  // whose labels DBG: PROF writes
    std::size_t bufferSize = kDefaultBufferSize;
    std::string logFile;
    bool ready = false;
    bool stdinExit = false;
    std::optional<std::uint32_t> parentPid;
    // Serve the local TCP socket on this port (0: a free one) instead of the
    // shared memory.
    std::optional<std::uint16_t> socketPort;

    // Faults.
    bool noProfiler = false;
    bool hang = false;
    bool exitDuringRequest = false;
    bool badMagic = false;
    bool noRequestEvent = false;
    bool noResultEvent = false;
    bool noMapping = false;
    std::optional<std::uint32_t> headerBufferSize;
    std::optional<std::uint32_t> replyLength;
    bool noZeroByte = false;
    std::optional<std::uint32_t> ticksBackwards;
    std::uint32_t slowMs = 0;
    bool garbageReplies = false;
    bool strictRequests = false;
    std::vector<std::pair<std::string, std::string>> answers;

    bool help = false;
};

struct SimOptionsResult {
    bool ok = false;
    SimOptions options;
    std::string error;
};

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);

std::string SimUsage();

}  // namespace Orvanta::Sim
