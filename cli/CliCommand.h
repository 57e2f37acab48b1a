#pragma once

// One subcommand of orvanta-cli. Each command parses its own arguments (the
// words after its name) and writes to the given streams, so tests can run it
// in-process.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitEngineError = 1;  // the engine answered with a non-zero result code
inline constexpr int kExitNoAnswer = 2;     // no answer came; the reason is on standard error
inline constexpr int kExitUsage = 64;       // the command line was not understood

struct CliCommand {
    const char* name;
    const char* summary;
    int (*run)(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
    void (*usage)(std::ostream& out);
};

}  // namespace Orvanta::Cli
