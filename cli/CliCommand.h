#pragma once

// One subcommand of orvanta-cli. Each command parses its own arguments (the
// words after its name) and writes to the given streams, so tests can run it
// in-process.

#include <istream>
#include <optional>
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

// What every command does before its own work: a command line that wasn't
// understood gets the parse's error and a pointer to the help (kExitUsage),
// --help gets the usage text (kExitOk). Returns empty when the command should
// run with parsed.options.
template <typename Parse>
std::optional<int> ExitBeforeRunning(const char* command, const Parse& parsed, void (*printUsage)(std::ostream&),
                                     std::ostream& out, std::ostream& err)
{
    if (!parsed.options) {
        err << "orvanta-cli " << command << ": " << parsed.error << "\n";
        err << "Try 'orvanta-cli " << command << " --help'.\n";
        return kExitUsage;
    }
    if (parsed.options->help) {
        printUsage(out);
        return kExitOk;
    }
    return std::nullopt;
}

}  // namespace Orvanta::Cli
