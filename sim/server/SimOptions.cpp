#include "sim/server/SimOptions.h"

#include "sim/world/ReportLabels.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Orvanta::Sim {

namespace {

template <typename T>
bool ReadWhole(const std::string& text, T low, T high, T& value)
{
    T parsed{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

SimOptionsResult ParseSimOptions(const std::vector<std::string>& rawArgs)
{
    SimOptionsResult result;
    SimOptions& o = result.options;

    const std::vector<std::string>& args = rawArgs;
    std::size_t i = 0;
    std::string name;
    // "--name=value" is the same as "--name value".
    std::optional<std::string> inlineValue;
    const auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    const auto text = [&](std::string& out) {
        if (inlineValue) {
            out = *inlineValue;
            inlineValue.reset();
            return true;
        }
        if (i + 1 >= args.size())
            return false;
        out = args[++i];
        return true;
    };
    const auto whole32 = [&](std::uint32_t low, std::uint32_t high, std::uint32_t& out) {
        std::string value;
        return text(value) && ReadWhole<std::uint32_t>(value, low, high, out);
    };
    constexpr std::uint32_t kU32Max = std::numeric_limits<std::uint32_t>::max();

    for (; i < args.size(); ++i) {
        name = args[i];
        inlineValue.reset();
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        std::uint32_t number = 0;
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--game") {
            if (!text(o.game) || o.game.empty())
                return fail("--game needs a game name");
        } else if (name == "--world") {
            if (!text(o.worldFile) || o.worldFile.empty())
                return fail("--world needs a file name");
        } else if (name == "--seed") {
            std::string value;
            if (!text(value) ||
                !ReadWhole<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(), o.seed)) {
                return fail("--seed needs a whole number");
            }
        } else if (name == "--tick-rate") {
            if (!whole32(0, kMaxTickRate, o.tickRate))
                return fail("--tick-rate needs a number from 0 to 1000");
        } else if (name == "--edition") {
            if (!text(o.edition) || FindEdition(o.edition) == nullptr) {
                return fail("--edition needs one of english, german, french, spanish, italian, dutch");
            }
        } else if (name == "--world-name") {
            std::string value;
            if (!text(value))
                return fail("--world-name needs a text");
            o.worldName = value;
        } else if (name == "--buffer-size") {
            if (!whole32(1, static_cast<std::uint32_t>(kMaxBufferSize), number)) {
                return fail("--buffer-size needs a number of bytes from 1 to 268435456");
            }
            o.bufferSize = number;
        } else if (name == "--log") {
            if (!text(o.logFile) || o.logFile.empty())
                return fail("--log needs a file name");
        } else if (name == "--ready") {
            o.ready = true;
        } else if (name == "--stdin-exit") {
            o.stdinExit = true;
        } else if (name == "--parent") {
            if (!whole32(1, kU32Max, number))
                return fail("--parent needs a process id");
            o.parentPid = number;
        } else if (name == "--no-profiler") {
            o.noProfiler = true;
        } else if (name == "--hang") {
            o.hang = true;
        } else if (name == "--exit-during-request") {
            o.exitDuringRequest = true;
        } else if (name == "--bad-magic") {
            o.badMagic = true;
        } else if (name == "--no-request-event") {
            o.noRequestEvent = true;
        } else if (name == "--no-result-event") {
            o.noResultEvent = true;
        } else if (name == "--no-mapping") {
            o.noMapping = true;
        } else if (name == "--header-buffer-size") {
            if (!whole32(0, kU32Max, number))
                return fail("--header-buffer-size needs a number from 0 to 4294967295");
            o.headerBufferSize = number;
        } else if (name == "--reply-length") {
            if (!whole32(0, kU32Max, number))
                return fail("--reply-length needs a number from 0 to 4294967295");
            o.replyLength = number;
        } else if (name == "--no-zero-byte") {
            o.noZeroByte = true;
        } else if (name == "--ticks-backwards") {
            if (!whole32(0, kU32Max, number))
                return fail("--ticks-backwards needs a number of reads");
            o.ticksBackwards = number;
        } else if (name == "--slow-ms") {
            if (!whole32(0, 600000, o.slowMs))
                return fail("--slow-ms needs milliseconds from 0 to 600000");
        } else if (name == "--garbage-replies") {
            o.garbageReplies = true;
        } else if (name == "--strict-requests") {
            o.strictRequests = true;
        } else if (name == "--answer") {
            std::string script;
            std::string reply;
            if (!text(script) || !text(reply))
                return fail("--answer needs a script and a reply");
            o.answers.emplace_back(std::move(script), std::move(reply));
        } else {
            return fail("unknown option '" + name + "' (see --help)");
        }
        if (inlineValue) {
            return fail(name + " takes no value");
        }
    }
    result.ok = true;
    return result;
}

std::string SimUsage()
{
    return R"(Usage: orvanta-sim [options]
A stand-in for a game engine: it serves CAOS scripts through the engine's
named objects and shared memory, over a world of agents with a profiler.

  --game NAME              game name of the named objects (default "Docking Station")
  --world FILE             world file (default: the built-in world)
  --seed N                 random seed (default fixed, so runs repeat)
  --tick-rate N            world ticks per second, 0 to 1000 (default 20; 0 pauses)
  --world-name TEXT        the answer of WNAM (default: the world's own name)
  --buffer-size N          capacity of the data area in bytes (default 1048576)
  --log FILE               append each request received to FILE, one line each
  --ready                  print "ready PID" once serving (always done)
  --stdin-exit             stop when standard input reaches its end
  --parent PID             stop when process PID has ended

Faults, for tests:
  --no-profiler            DBG: CPRO, SPRO and PROF fail
  --hang                   take requests but never answer
  --exit-during-request    exit with code 3 right after taking a request
  --bad-magic              write "c2e!" instead of "c2e@"
  --no-request-event       create only the mutex
  --no-result-event        create no result event
  --no-mapping             create no shared memory
  --header-buffer-size N   write N as the header's buffer size
  --reply-length N         write N as the data length of every reply
  --no-zero-byte           replies without their terminating zero byte
  --ticks-backwards N      the tick counter jumps back 10 ticks after N reads of WTIK
  --slow-ms N              wait N ms before each reply
  --garbage-replies        answer every request with random bytes
  --edition NAME           the game's edition whose report labels DBG: PROF writes
                           (english, german, french, spanish, italian, dutch)
  --strict-requests        serve only "execute" requests, refuse any other type
  --answer SCRIPT REPLY    reply REPLY when the script is exactly SCRIPT (repeatable)
)";
}

}  // namespace Orvanta::Sim
